// LifeManager: the player's lives — the count, one refill every half hour up to five, the
// unlimited-lives period from the life shop and the twelve-hourly free life for a video. Ticks
// every 0.5 s on the engine scheduler ("replayLife") and tells the life displays to redraw.
// Depends on: the settings store, the game clock, TimeSystem (countdown text), qc::UIManager
// (refresh events), GameData (coins for the shop purchase).
#pragma once

#include <cstdint>
#include <string>

enum LifeReplyType {
    LifeReplyNormal = 0,
    LifeReplyUnlimited = 1,
};

class LifeManager {
public:
    static constexpr int kFullLives = 5;
    static constexpr int kRefillSeconds = 1800;
    static constexpr int kUnlimitedSeconds = 7199;
    static constexpr int kLifeShopPrice = 100;

    LifeManager();
    ~LifeManager();

    // Reads the five keys, then starts the 0.5 s tick.
    void load();
    // "NLife", "IsUnlimitedLifeType", "RefreshLifeTimeStamp", "RefreshLifeTimeUnlimitedStamp",
    // "GetLifeByFreeADTimeStamp", in that order.
    void save();

    int getLifeNum() const { return _lifeNum; }
    void addLife(int count, bool capAtFull);
    void minusLife(int count);

    bool isUnLimitLifeType() const { return _unlimited; }
    void setUnlimitLifeType(bool unlimited);

    int getRefreshLifeTimeStamp(LifeReplyType type) const;
    void setRefreshLifeTimeStamp(LifeReplyType type, int stamp);
    bool isNoTimeStamp(LifeReplyType type) const;
    int getHowLongTimeLastTimeStamp(LifeReplyType type) const;

    void refreshReplyLifeByFreeAdTimeStamp();
    bool isEnableReplyLifeByFreeAD() const;

    void refreshUi();
    void setTimeStr(const std::string& text);
    const std::string& getTimeStr() const { return _timeStr; }

    // The tick and its two halves.
    void startLifeSchedule(float dt);
    void scheduleLifeNormal();
    void scheduleLifeUnlimited();
    void setLifeReplayTTF(LifeReplyType type, int64_t elapsed);

    // Life-shop grants. buyLifeByCoins answers false (and changes nothing) when coins are short.
    bool buyLifeByCoins();
    void rewardLifeByVideo();

    // Whether the player has moved in the current attempt (leaving then costs the life).
    void setLevelPlayed(bool played) { _levelPlayed = played; }
    bool isLevelPlayed() const { return _levelPlayed; }

private:
    int _lifeNum = kFullLives;
    int _refillStart = 0;       // seconds since the epoch, 0 = no refill running
    int _unlimitedStart = 0;    // seconds since the epoch
    int _lastFreeVideoLife = 0; // seconds since the epoch
    bool _unlimited = false;
    std::string _timeStr;
    bool _levelPlayed = false;
    bool _scheduled = false;
};
