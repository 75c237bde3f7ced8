// Small helpers several test areas share: what the headless audio recorded, and a calendar
// moment in UTC as seconds since the epoch (tests pin the game clock with it).
#pragma once

#include <cstdint>
#include <string>

namespace lftest {

// How often `file` was started with play2d since the recorded calls were last cleared.
int timesPlayed(const std::string& file);
inline bool wasPlayed(const std::string& file) { return timesPlayed(file) > 0; }

int64_t utcSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace lftest
