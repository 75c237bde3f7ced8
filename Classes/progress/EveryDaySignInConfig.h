// EveryDaySignInConfig: the seven-step daily sign-in. Decides once per calendar day whether the
// sign-in form is shown and moves the step along while the player comes back on consecutive days.
// Depends on: the settings store, TimeSystem (local date), the daily bonus records, GameData (grants).
#pragma once

#include <vector>

class EveryDaySignInConfig {
public:
    static constexpr int kStepCount = 7;
    static constexpr int kNoDayNumber = -1; // never signed in, or a store from before the key

    static EveryDaySignInConfig* getInstance();
    static void destroyInstance(); // test hook

    // True when the sign-in form is to be shown today; writes the three keys when it is.
    bool load();
    void save();
    // 1 (Monday) .. 7 (Sunday) for a date given as year, month 1..12 and day of month.
    static int caculateWeekDay(int year, int month, int day);

    int getSignInState() const { return _signInState; }
    int getLastSignInDay() const { return _lastSignInDay; }
    int getLastSignInDayByWeek() const { return _lastSignInWeekDay; }
    int getLastSignInDayNumber() const { return _lastSignInDayNumber; }

    // Grants today's step from the daily bonus table (shown in the prop tip) and answers the
    // (item, count) pairs granted; nothing is granted when the tip cannot be shown.
    std::vector<std::pair<int, int>> getSignInReward();

    EveryDaySignInConfig() = default;

private:
    int _signInState = 0;        // 0..6
    int _lastSignInDay = -1;     // day of month, -1 = never
    int _lastSignInWeekDay = -1; // 1..7, -1 = never
    int _lastSignInDayNumber = kNoDayNumber; // TimeSystem::dayNumber of the last sign-in
};
