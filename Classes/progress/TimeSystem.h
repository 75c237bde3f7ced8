// TimeSystem: the progress subsystem's view of the wall clock — seconds since the epoch, the
// local calendar date, a day number that grows by one per local day, and the one countdown text
// the lives and time-limited prop displays share.
// Depends on: engine::GameClock (the only source of time; tests pin it) and the C library's
// local-time conversion (localtime_r, so the process time zone decides where a day begins; tests
// set TZ=UTC for determinism).
#pragma once

#include <ctime>
#include <string>

class TimeSystem {
public:
    // Created on first use; holds no state, so destroyInstance() exists only for symmetry in tests.
    static TimeSystem* getInstance();
    static void destroyInstance(); // test hook

    // Whole seconds since the epoch, narrowed to the 32-bit integer the settings store keeps.
    int getCurrentTime() const;
    // Local broken-down time of the current moment. The pointer is to storage inside the
    // singleton and is overwritten by the next call.
    std::tm* getCurrentDate();
    // Days from 1 January of year 1 (proleptic Gregorian, day 0) to today's local date.
    int getDays();

    // Day number of a given local date (year e.g. 2026, month 0..11, day of month 1..31).
    static int dayNumber(int year, int month, int mday);
    static bool isLeapYear(int year);
    // "%dh" with the hours rounded up above an hour, "%02d:%02d" otherwise, empty when negative.
    static std::string getCountDownText(int seconds);

private:
    TimeSystem();
    std::tm _date{};
};
