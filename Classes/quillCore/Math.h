// Math: the game's one source of randomness, over the C library's lrand48 so that a seed and a
// list of inputs replay the same game bit for bit; and the angle between two points.
#pragma once

#include "engine/base/Types.h"

namespace Math {

// Seeds lrand48 once at start-up from the game clock (the preload scene calls it).
void randomize();
// Seeds explicitly (tools and tests).
void randomize(long seed);
// A value in [a, b): a + lrand48() mod (b - a). Answers a when b <= a.
int random(int a, int b);
// A value in [0, n).
inline int random(int n) { return random(0, n); }
// A raw draw, for rules written directly against lrand48.
long rand48();

// Direction from `from` to `to` in degrees, counter-clockwise from the +x axis, in (-180, 180];
// 0 when the points coincide. Node rotation turns clockwise, so a node is turned toward `to` by
// setRotation(-getAngle(from, to)).
float getAngle(const engine::Vec2& from, const engine::Vec2& to);

} // namespace Math
