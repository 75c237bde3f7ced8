/*
 * Pins the calendar and countdown arithmetic of TimeSystem and its link to the game clock.
 * dayNumber() takes months from 0, as std::tm does, while the fixture's at() takes them from 1, so
 * February is 1 in one and 2 in the other.
 */
#include "StateFixture.h"

#include "progress/TimeSystem.h"

namespace {

struct DayPair {
    int year1, month1, day1; // month 0..11
    int year2, month2, day2;
    int difference;
};

} // namespace

TEST(TimeSystemDays, DifferencesAcrossMonthAndYearEnds) {
    const DayPair cases[] = {
        {2024, 1, 28, 2024, 2, 1, 2}, // leap year: 29 February in between
        {2023, 1, 28, 2023, 2, 1, 1},
        {2000, 1, 28, 2000, 2, 1, 2}, // divisible by 400: leap
        {1900, 1, 28, 1900, 2, 1, 1}, // divisible by 100 only: not leap
        {2026, 11, 31, 2027, 0, 1, 1},
        {2024, 11, 31, 2025, 0, 1, 1},
        {2024, 0, 1, 2025, 0, 1, 366},
        {2025, 0, 1, 2026, 0, 1, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year1) + "-" + std::to_string(c.month1 + 1) + "-" + std::to_string(c.day1));
        EXPECT_EQ(TimeSystem::dayNumber(c.year2, c.month2, c.day2) - TimeSystem::dayNumber(c.year1, c.month1, c.day1),
                  c.difference);
    }
}

TEST(TimeSystemDays, FixedPoints) {
    EXPECT_EQ(TimeSystem::dayNumber(1, 0, 1), 0);
    // 2000 full years: 2000 * 365 = 730000 days plus 500 - 20 + 5 = 485 leap days.
    EXPECT_EQ(TimeSystem::dayNumber(2001, 0, 1), 730485);
}

// Above 3600 seconds the text is the whole hours plus one, so 3601 gives "2h" and 7200 gives "3h".
// Exactly 3600 already uses minutes and seconds.
TEST(TimeSystemCountdown, Texts) {
    const std::pair<int, const char*> cases[] = {
        {7200, "3h"}, {3601, "2h"}, {3600, "60:00"}, {3599, "59:59"}, {59, "00:59"},
        {0, "00:00"}, {-1, ""},     {-59, ""},       {86400, "25h"},  {61, "01:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeSystem::getCountDownText(c.first), c.second) << c.first;
}

class TimeSystemClock : public StateTest {};

TEST_F(TimeSystemClock, ReadsOnlyTheGameClock) {
    setNow(at(2024, 2, 29, 23, 59, 59));
    auto* time = TimeSystem::getInstance();
    EXPECT_EQ(time->getCurrentTime(), now());
    const std::tm* date = time->getCurrentDate();
    EXPECT_EQ(date->tm_year, 124);
    EXPECT_EQ(date->tm_mon, 1);
    EXPECT_EQ(date->tm_mday, 29);
    EXPECT_EQ(date->tm_hour, 23);
    const int before = time->getDays();
    // One second past 23:59:59 on 29 February crosses both a day and a month end.
    advance(1);
    EXPECT_EQ(time->getDays(), before + 1);
    EXPECT_EQ(time->getCurrentDate()->tm_mon, 2);
    EXPECT_EQ(before, TimeSystem::dayNumber(2024, 1, 29));
}
