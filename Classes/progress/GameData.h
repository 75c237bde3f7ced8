// GameData: the player's economy and long-lived switches — coins, prop stock, time-limited free
// props, music and sound, the new-player and rating flags, the new-version gift register and the
// counters that pace the double-reward offer and the after-level advertisements. Mirrored eagerly
// to the settings store (each mutator writes its group at once) and reset once per local day at
// start-up.
// Depends on: the settings store, TimeSystem (time, local date), SavedEncoding (stored shapes),
// qc::UIManager (refresh events), NewGameData and SuperDiscountGiftConfig (daily reset steps),
// LevelManager and PlayerClassify (ad pacing), the host calls and GameDataHooks (ads, sound).
#pragma once

#include "progress/GameDataSaveType.h"
#include "progress/GamePropsType.h"
#include "progress/ItemType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GameData {
public:
    static constexpr int kPropKinds = 6;
    static constexpr int kTimeLimitSeconds = 21600; // a free copy lasts 6 hours
    static constexpr int kDoubleOffersPerDay = 5;
    static constexpr int kDoubleOfferSpacing = 119; // seconds that must be exceeded
    static constexpr const char* kCurrentVersion = "Ver:2.3.2";

    static GameData* getInstance();
    static void destroyInstance(); // test hook

    // Reads every key back, then runs the daily reset. Once at start-up, first of the loaders.
    void load();
    void save(GameDataSaveType type);
    void saveAll();

    // --- props and coins ---
    int getProp(GamePropsType type) const;
    void setProp(GamePropsType type, int count);
    int getGold() const { return _gold; }
    void setGold(int gold);
    void setItem(ItemType item, int count);
    // Whether setItem changes anything for the item: coins and the props in stock. Item 4 (the
    // +5 moves record, prop slot 3) and unknown items are not kept.
    static bool isKeptItem(ItemType item);
    // Coins, then props 0, 1, 2, 4 and 5.
    void buyGift(int coins, int prop0, int prop1, int prop2, int prop4, int prop5);
    bool buyProp(GamePropsType type, int price, int count);

    // --- time-limited props ---
    void setTimeLimitItem(GamePropsType type, int count);
    void setTimeLimitPropByType(GamePropsType type, int grantTime);
    // Grant times of the kind, oldest first (empty for a kind without any).
    std::vector<int> getTimeLimitPropByType(GamePropsType type) const;
    bool useTimeLimitPropByType(GamePropsType type);
    void refreshTimeLimitProp();
    void loadTimeLimitProp();
    void saveTimeLimitProp();
    const std::map<int, std::vector<int>>& getTimeLimitProps() const { return _timeLimitProps; }

    // --- switches ---
    void saveMusic();
    bool isMusicOn() const;
    bool isSoundOn() const;
    // Used only while no sound manager holds the switches; the options forms go through the sound
    // manager and then call saveMusic().
    void setMusicOn(bool on);
    void setSoundOn(bool on);

    bool isNewPlayer() const { return _isNewPlayer; }
    void setNewPlayer(bool isNew);
    int8_t getPointStarNum() const { return _pointStarNum; }
    void setPointStarNum(int stars);
    bool isDisplayRateForm() const { return _isDisplayRateForm; }
    void setDisplayRateForm(bool display);
    // Rating stars and the rating switch together, one write of the Rating group.
    void setRating(int stars, bool display);

    // --- new-version gifts ---
    const std::string& getCurVersion() const { return _curVersion; }
    bool isNewVerGiftGet(const std::string& version) const;
    bool hasNewVerGift(const std::string& version) const { return _newVerGift.count(version) != 0; }
    void setNewVerGiftGet(const std::string& version, bool claimed);
    const std::map<std::string, bool>& getNewVerGifts() const { return _newVerGift; }

    // A new player's first start: props 0, 1, 2, 4 and 5 at 1 each, this version's gift claimed,
    // no longer new; writes Props, NewPlayer and NewVersionGift. The life is the start-up's to take.
    void disposeNewPlayerFirstStart();

    // --- pacing ---
    void addPlayLevelCount();
    int getPlayLevelCount() const { return _playLevelCount; }
    void clerPlayLevelCount();
    bool isPopDoubleFormEnable() const;
    void disposeDataByPopDoubleFormEnd();
    int getPopDoubleFormCountDay() const { return _popDoubleFormCountDay; }
    int getPopDoubleFormLastTime() const { return _popDoubleFormLastTime; }
    void popAD();
    void popStartAD();
    bool isPopNativeADEnable() const;
    // Milliseconds since the epoch when the after-level video was last asked for; 0 = never.
    int64_t getADStartTime() const { return _adStartTimeMs; }

    // In memory only: the coin purchase of extra moves may still be offered in this level. The
    // play screen sets it at the start of each level; the out-of-moves form clears it on purchase.
    bool isCoinMoreMovesEnable() const { return _coinMoreMovesEnable; }
    void setCoinMoreMovesEnable(bool enable) { _coinMoreMovesEnable = enable; }

    // True once load() has run the daily reset in this process (tests and the start-up log).
    bool didDailyReset() const { return _didDailyReset; }

    GameData();

private:
    void runDailyReset();
    static bool isStockKind(int type) { return type >= 0 && type < kPropKinds; }
    static void showFullAd(const std::string& tag);
    static void raise(const char* event);

    std::vector<int> _props;                       // stock per GamePropsType 0..5
    int _gold = 0;                                 // coins; not clamped
    int8_t _pointStarNum = 0;                      // stars chosen on the rating form
    bool _isNewPlayer = true;
    bool _isDisplayRateForm = true;
    std::string _curVersion = kCurrentVersion;
    std::map<std::string, bool> _newVerGift;       // version -> claimed
    std::map<int, std::vector<int>> _timeLimitProps; // kind -> grant times (s), oldest first
    int _popDoubleFormCountDay = kDoubleOffersPerDay;
    int _popDoubleFormLastTime = 0;                // seconds since the epoch, 0 = never
    int _playLevelCount = 0;                       // levels since the last paced ad
    bool _music = true;                            // own copies while no sound manager is hooked
    bool _sound = true;
    int64_t _adStartTimeMs = 0;
    bool _coinMoreMovesEnable = true;
    bool _didDailyReset = false;
};
