// PlayerClassify: watches starts of the app, play time, rewarded videos, props used and purchases,
// and awards each segmentation label once (reported to the host's event tracker and stored under
// the label's name). Also gives the calendar-day index since the first start and the seconds since
// the last purchase. The 60 s play-time callback "onlineTime" runs on the engine scheduler.
// Depends on: the settings store, the game clock, TimeSystem (local date, day number), the host
// calls, LevelManager (highest unlocked level), SuperDiscountGiftConfig (cancel on other purchases).
#pragma once

#include <map>
#include <string>

enum ClassifyLabelType {
    Retention1Day = 0,
    Retention3Day = 1,
    Retention7Day = 2,
    RetentionHigh = 3,
    UserPreference = 4,
    Duration15min = 5,
    Clickvideo15Level = 6,
    Click10video3Day = 7,
    Click3videoAverage = 8,
    AnyPaid = 9,
    BuyFirstRevivalGift = 10,
    BuyDiscountGift = 11,
    Use5Props1Day = 12,
    Use30Props7Day = 13,
    Activation3In24h = 14,
    Activation10In72h = 15,
    PaySuperDiscountGift = 16,
    ClassifyLabelCount = 17,
};

enum ClassifyEventType {
    ClassifyEventClickVideo = 2,
    ClassifyEventPaySuccess = 3,
    ClassifyEventPaySuccess2 = 4,
    ClassifyEventPaySuccess3 = 5,
    ClassifyEventUseProp = 6,
    ClassifyEventPassVideoShow = 8,
};

class PlayerClassify {
public:
    static constexpr int kPlaySecondsFor15min = 900;

    PlayerClassify();
    ~PlayerClassify();

    void load();

    // Refreshes the copy of the highest unlocked level, runs the event's checks, writes all counters.
    void StartCheckEventByType(ClassifyEventType type, int value);
    void savePlayerOperationData();

    void addPopMore5FormCountTotal();
    void setTimeStampForAnyPay(int stamp);
    int getCurTimeTillLastPay() const;
    int getTotalDaysTillFirstSiginIn() const;
    bool isPlayerHaveAnyPayScusessHistory() const;
    bool isPlayerHavePaySuperGift() const;

    int getValueByClassifyType(ClassifyLabelType type) const;
    void setValueByClassifyType(ClassifyLabelType type, int value);
    void setFinishedByClassifyType(ClassifyLabelType type);
    static const char* getClassifyTypeName(ClassifyLabelType type);

    // Days between the previous day the app was started and today, fixed at the first start of a day.
    int getDaysSinceLastVisit() const { return _daysSinceLastVisit; }
    float getOnlineSeconds() const { return _onlineSeconds; }
    // The "onlineTime" callback body.
    void onlineTime(float dt);

private:
    void checkStart();
    void checkVideo();
    void checkPurchase(int payId);
    void checkProp();
    void trackEvent(const std::string& name);

    std::map<std::string, int> _labels; // label name -> -1 never set, 1 awarded

    int _openCountTotal = 0;
    int _openCountDay = 0;
    int _openCountWindow = 0;
    int _openWindowStart = 0;
    int _videoCountDay = 0;
    int _videoCountWindow = 0;
    int _videoWindowStart = 0;
    int _propCountDay = 0;
    int _propCountWindow = 0;
    int _propWindowStart = 0;
    int _popMore5CountTotal = 0;
    int _lastPayTime = 0;
    int _firstStartTime = 0;
    int _firstStartHour = 0;

    int _curMaxLevel = 1;       // copied from LevelManager before each event
    float _onlineSeconds = 0.f; // play time of this run, seconds; not saved
    int _daysSinceLastVisit = 0;
    bool _scheduled = false;
};
