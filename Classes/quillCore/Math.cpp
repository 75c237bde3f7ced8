/*
 * Routes draws through the C library's single lrand48 state, which the whole process shares, so an
 * extra draw or a reseed anywhere shifts every later result.
 */
#include "quillCore/Math.h"

#include "engine/GameClock.h"

#include <cmath>
#include <cstdlib>

namespace Math {

void randomize() { srand48(static_cast<long>(engine::GameClock::nowMicros())); }

void randomize(long seed) { srand48(seed); }

int random(int a, int b) {
    // Also avoids a modulo by zero, and uses up no draw. Otherwise random(5, 8) with a raw draw of
    // 10 gives 5 + 10 % 3 = 6.
    if (b <= a) return a;
    return a + static_cast<int>(lrand48() % (b - a));
}

long rand48() { return lrand48(); }

Rand48Run::Rand48Run() {
    // seed48 answers the state it replaces; the probe is put back by the destructor's seed48.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* state = seed48(probe);
    // The lowest 16 bits come first; the destructor must split them in the same order.
    _x = static_cast<uint64_t>(state[0]) | static_cast<uint64_t>(state[1]) << 16 | static_cast<uint64_t>(state[2]) << 32;
}

Rand48Run::~Rand48Run() {
    unsigned short state[3] = {static_cast<unsigned short>(_x & 0xFFFF), static_cast<unsigned short>((_x >> 16) & 0xFFFF),
                               static_cast<unsigned short>((_x >> 32) & 0xFFFF)};
    seed48(state);
}

float getAngle(const engine::Vec2& from, const engine::Vec2& to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    if (dx == 0.0 && dy == 0.0) return 0.f;
    return static_cast<float>(std::atan2(dy, dx) * 180.0 / M_PI);
}

} // namespace Math
