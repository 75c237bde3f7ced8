// SuperDiscountGiftConfig: the state of the super-discount offer (purchase 14, form "bundle_6") and
// the steps of its plan: when a plan starts and ends, when the form may pop, and the one-hour
// countdown of the map's offer button.
// Depends on: the settings store, the game clock, TimeSystem (local hour, countdown text),
// LevelManager (highest unlocked level), PlayerClassify (last purchase time, earlier purchases),
// qc::UIManager (the "UpdateMapSaleProducts" refresh).
#pragma once

#include <string>

class SuperDiscountGiftConfig {
public:
    static constexpr int kButtonCountdownSeconds = 3600;

    static SuperDiscountGiftConfig* getInstance();
    static void destroyInstance(); // test hook

    void loadSuperDiscountGiftData();
    bool isBtnDisplayEnable() const;

    // Daily reset (first start of a day): the form may pop again today, the button countdown starts
    // over and a plan cancelled by another purchase stops.
    void resetByNewDay();

    // Plan steps. A true answer from the two isPop... asks the caller to queue "bundle_6";
    // startSDGFormPopPlan is reached through isPopSuperDiscountForm, which answers true for it.
    void startSDGFormPopPlan();
    bool isPopSuperDiscountForm();
    bool isPopSuperDiscountFormByCountingDown();
    // On the map's update: ends an expired plan, starts and runs the button countdown.
    void updateSDGBtnState();
    // The form "bundle_6" was shown.
    void onSuperDiscountFormShown();
    // Purchase 14 succeeded: the plan ends and the purchase time is now. Coins, notices and the
    // classification report belong to the shop.
    void onSuperDiscountBought();

    // The countdown text of the offer button while it counts down, "" otherwise.
    const std::string& getBtnCountDownStr() const { return _btnCountDown; }
    bool isBtnCountingDown() const { return _btnCountingDown; }

    // Field access; every setter writes its key.
    int getBtnStartTimeStamp() const { return _btnStart; }
    void setBtnStartTimeStamp(int stamp);
    bool isPopInHistoryByLv100() const { return _lv100Pending; }
    void setPopInHistoryByLv100(bool pending);
    bool isPopEnableByEveryDay() const { return _popToday; }
    void setPopEnableByEveryDay(bool enable);
    bool isPopEnableByCountDownTime() const { return _popByCountdownToday; }
    void setPopEnableByCountDownTime(bool enable);
    bool isPlanRunning() const { return _planRunning; }
    void setPlanRunning(bool running);
    int getPlanEndTimeStamp() const { return _planEnd; }
    void setPlanEndTimeStamp(int stamp);
    bool isMakeSureCancelPlan() const { return _cancelPending; }
    void setMakeSureCancelPlan(bool cancel);

    SuperDiscountGiftConfig() = default;

private:
    int _btnStart = -1; // seconds since the epoch; -1 or 0 = not started
    bool _lv100Pending = true;
    bool _popToday = true;
    bool _popByCountdownToday = true;
    bool _planRunning = false;
    int _planEnd = -1; // seconds since the epoch
    bool _cancelPending = false;
    std::string _btnCountDown;
    bool _btnCountingDown = false;
};
