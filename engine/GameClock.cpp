/*
 * Reads time from the system clock or, while g_fixed is set, from a stored count.
 */
#include "engine/GameClock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<int64_t> g_fixedMicros{0};
} // namespace

int64_t GameClock::nowMicros() {
    if (g_fixed.load()) return g_fixedMicros.load();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void GameClock::setFixed(int64_t micros) {
    // Stored before the flag, so a thread that sees the clock pinned never reads the older value.
    g_fixedMicros.store(micros);
    g_fixed.store(true);
}

void GameClock::advance(int64_t micros) {
    // An unpinned clock is first frozen at the present: advance(5) leaves it standing at now + 5.
    if (!g_fixed.load()) setFixed(nowMicros());
    g_fixedMicros.fetch_add(micros);
}

void GameClock::useSystemClock() { g_fixed.store(false); }

bool GameClock::isFixed() { return g_fixed.load(); }

} // namespace engine
