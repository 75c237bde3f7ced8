// The wall clock as the game sees it. Nothing in the game reads the system clock directly:
// everything asks here, and tests, the simulator and replays pin or advance it.
#pragma once

#include <cstdint>

namespace engine {

class GameClock {
public:
    // Microseconds since the epoch: the system clock, or the pinned value plus what was advanced.
    static int64_t nowMicros();
    static int64_t nowSeconds() { return nowMicros() / 1000000; }

    // Pins the clock at a moment; it then moves only through advance().
    static void setFixed(int64_t micros);
    static void advance(int64_t micros);
    // Back to the system clock (test hook).
    static void useSystemClock();
    static bool isFixed();
};

} // namespace engine
