// TimeSystem: the progress subsystem's view of the wall clock — seconds since the epoch, the
// local calendar date, a day number that grows by one per local day, and the one countdown text
// the lives and time-limited prop displays share.
// Depends on: engine::GameClock (the only source of time; tests pin it) and the C library's
// local-time conversion (localtime_r, so the process time zone decides where a day begins; tests
// set TZ=UTC for determinism).
//
// Stored times. The settings store keeps a time as a 32-bit integer: the low 32 bits of the
// seconds since the epoch, so from 2038-01-19 03:14:08 UTC a freshly stored time is negative.
// Every elapsed time is worked out through secondsSince(), which reads a stored time back as the
// moment within 68 years of now that has those low bits, so differences stay right across the
// wrap. The stored values 0 and -1 are the "never"/"not started" marks of the saved keys and read
// as what they always meant: moments at the epoch, long past.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class TimeSystem {
public:
    // Created on first use; holds no state, so destroyInstance() exists only for symmetry in tests.
    static TimeSystem* getInstance();
    static void destroyInstance(); // test hook

    // Now as the settings store keeps it (see "Stored times" above).
    int getCurrentTime() const { return toStored(nowSeconds()); }
    // Whole seconds since the epoch, in full.
    static int64_t nowSeconds();
    // A moment as the store keeps it: its low 32 bits.
    static int toStored(int64_t seconds);
    // The moment a stored time stands for, seen from now.
    static int64_t fromStored(int stored);
    // Seconds from a stored time to now; negative for a time still ahead.
    static int64_t secondsSince(int stored) { return nowSeconds() - fromStored(stored); }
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
