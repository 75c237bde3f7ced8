#include "quillCore/Math.h"

#include "engine/GameClock.h"

#include <cmath>
#include <cstdlib>

namespace Math {

void randomize() { srand48(static_cast<long>(engine::GameClock::nowMicros())); }

void randomize(long seed) { srand48(seed); }

int random(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(lrand48() % (b - a));
}

long rand48() { return lrand48(); }

float getAngle(const engine::Vec2& from, const engine::Vec2& to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    if (dx == 0.0 && dy == 0.0) return 0.f;
    return static_cast<float>(std::atan2(dy, dx) * 180.0 / M_PI);
}

} // namespace Math
