/*
 * Offers the game clock as a local date, a day number, a 32-bit stored time and a countdown text.
 * Storing keeps only the low 32 bits of the seconds, and fromStored rebuilds the full time around
 * the present moment. Times written with toStored therefore have to be read back through
 * fromStored before they are compared with 64-bit seconds.
 */
#include "progress/TimeSystem.h"

#include "engine/GameClock.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <memory>

namespace {
std::unique_ptr<TimeSystem>& slot() {
    static std::unique_ptr<TimeSystem> instance;
    return instance;
}
} // namespace

TimeSystem::TimeSystem() = default;

TimeSystem* TimeSystem::getInstance() {
    auto& s = slot();
    if (!s) {
        s.reset(new TimeSystem());
        ENGINE_LOG("!!!!!!!!!!!!!  create time system  !!!!!!!!!!!!!!!!!!!!!!!!");
    }
    return s.get();
}

void TimeSystem::destroyInstance() { slot().reset(); }

int64_t TimeSystem::nowSeconds() { return engine::GameClock::nowSeconds(); }

int TimeSystem::toStored(int64_t seconds) {
    // Going through unsigned types drops the high bits without signed overflow: 2147483648 is kept
    // as -2147483648.
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds))));
}

int64_t TimeSystem::fromStored(int stored) {
    // These two values serve as "not set" marks and must not be turned into a moment near now.
    if (stored == 0 || stored == -1) return stored;
    // The difference of the low 32 bits, read as a signed 32-bit value, is the true difference
    // for any moment within 68 years of now.
    const int64_t now = nowSeconds();
    const uint32_t delta = static_cast<uint32_t>(stored) - static_cast<uint32_t>(toStored(now));
    return now + static_cast<int32_t>(delta);
}

std::tm* TimeSystem::getCurrentDate() {
    const std::time_t now = static_cast<std::time_t>(engine::GameClock::nowSeconds());
    std::tm result{};
    if (localtime_r(&now, &result) == nullptr) result = std::tm{};
    // Callers get a pointer to this one member, so the next call overwrites what an earlier
    // pointer shows.
    _date = result;
    return &_date;
}

int TimeSystem::getDays() {
    const std::tm* today = getCurrentDate();
    return dayNumber(today->tm_year + 1900, today->tm_mon, today->tm_mday);
}

bool TimeSystem::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int TimeSystem::dayNumber(int year, int month, int mday) {
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int y = year - 1;
    // Counts the days of all full years before this one, so 1 January of year 1 is day 0 and
    // consecutive dates differ by 1 across month and year ends.
    int days = 365 * y + y / 4 - y / 100 + y / 400;
    for (int m = 0; m < month && m < 12; ++m) days += (m == 1 && isLeapYear(year)) ? 29 : kMonthDays[m];
    return days + mday - 1;
}

std::string TimeSystem::getCountDownText(int seconds) {
    int r = seconds;
    int h = 0;
    // Strictly above an hour: exactly 3600 s still reads 60:00.
    if (r > 3600) {
        h = r / 3600;
        r -= h * 3600;
    }
    const int s = r % 60; // truncating: negative for a negative r
    if (s < 0) return std::string();
    char text[32];
    // Hours are rounded up: 3661 seconds give h = 1 and read "2h", while 125 seconds read "02:05".
    if (h != 0)
        std::snprintf(text, sizeof(text), "%dh", h + 1);
    else
        std::snprintf(text, sizeof(text), "%02d:%02d", r / 60, s);
    return text;
}
