// Math: the game's one source of randomness, over the C library's lrand48 so that a seed and a
// list of inputs replay the same game bit for bit; and the angle between two points.
#pragma once

#include <cstdint>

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

// A run of lrand48 draws taken in one go, for the opening fill, which may need millions: the
// library call is most of its cost. The run takes over lrand48's state (seed48), steps the same
// generator itself (the 48-bit one POSIX fixes: x = x * 0x5DEECE66D + 0xB mod 2^48, a draw is the
// top 31 bits) and hands the state back when it ends, so its draws and every draw after it are
// exactly lrand48's. Nothing else may draw while a run is alive.
class Rand48Run {
public:
    Rand48Run();
    ~Rand48Run();
    Rand48Run(const Rand48Run&) = delete;
    Rand48Run& operator=(const Rand48Run&) = delete;

    long next() {
        _x = (_x * 0x5DEECE66DULL + 0xBULL) & 0xFFFFFFFFFFFFULL;
        return static_cast<long>(_x >> 17);
    }
    // Steps past `count` draws at once, as `count` calls of next() would (the opening fill passes
    // over the rest of an attempt that already has a line).
    void skip(unsigned long count) {
        uint64_t a = 0x5DEECE66DULL, c = 0xBULL; // one step, doubled per bit of count
        uint64_t mul = 1, add = 0;               // the steps taken so far: x -> mul * x + add
        for (; count; count >>= 1) {
            if (count & 1) {
                mul = (mul * a) & 0xFFFFFFFFFFFFULL;
                add = (add * a + c) & 0xFFFFFFFFFFFFULL;
            }
            c = ((a + 1) * c) & 0xFFFFFFFFFFFFULL;
            a = (a * a) & 0xFFFFFFFFFFFFULL;
        }
        _x = (mul * _x + add) & 0xFFFFFFFFFFFFULL;
    }

private:
    uint64_t _x = 0;
};

// Direction from `from` to `to` in degrees, counter-clockwise from the +x axis, in (-180, 180];
// 0 when the points coincide. Node rotation turns clockwise, so a node is turned toward `to` by
// setRotation(-getAngle(from, to)).
float getAngle(const engine::Vec2& from, const engine::Vec2& to);

} // namespace Math
