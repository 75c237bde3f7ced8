/*
 * Counts how often a sound was started, from the audio engine's record, and turns UTC dates into
 * epoch seconds.
 */
#include "support/TestHelpers.h"

#include <ctime>

#include "engine/AudioEngine.h"

namespace lftest {

int timesPlayed(const std::string& file) {
    // The closing space stops a longer file name from matching.
    const std::string prefix = "play2d " + file + " ";
    int n = 0;
    for (const std::string& call : engine::AudioEngine::recordedCalls()) n += call.rfind(prefix, 0) == 0;
    return n;
}

int64_t utcSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm reads the fields as UTC, whatever the local time zone.
    return static_cast<int64_t>(timegm(&t));
}

} // namespace lftest
