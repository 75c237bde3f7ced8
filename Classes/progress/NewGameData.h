// NewGameData: the second saved store — chapter bookkeeping of the levels map, the two daily
// tasks, debris collection, star-box flags, once-a-day offer flags, the free-video button limits
// and the countdown texts of time-limited props (refreshed by the one-second callback
// "timeLimitPropSchedule"). Also a few in-memory flags through which the map and the result forms
// coordinate their pop-ups. Static tables (chapters, debris levels, debris rewards) are copied in
// from the data tables before load().
// Depends on: the settings store, TimeSystem, the table store (tables 19..25), LevelManager
// (frontier, stars, scores), GameData (grants, time-limited props), qc::UIManager (refresh events),
// ProgressHooks (reward notice, analytics), the engine scheduler, BoxSprite (task 1 pieces).
#pragma once

#include "progress/GamePropsType.h"
#include "progress/NewGameDataTypes.h"
#include "progress/PAY_ID.h"

#include <map>
#include <string>
#include <vector>

class BoxSprite;

class NewGameData {
public:
    static constexpr int kChapterSlots = 6;         // chapters 0..5 take part in the arithmetic
    static constexpr int kFreeVideoPerDay = 5;
    static constexpr int kSuperPropsGiftSpacing = 604799; // seconds that must be exceeded
    static constexpr int kTask1Table = 20;
    static constexpr int kTask2Table = 21;
    static constexpr int kChapterTable = 19;
    static constexpr int kDebrisRewardTable = 22;
    static constexpr int kDebrisLevelTable = 25;

    NewGameData();
    ~NewGameData();
    // The same instance as qc::SingletonT<NewGameData>::getInstance().
    static NewGameData* getInstance();
    static void destroyInstance(); // test hook

    // --- load and save ---
    // autoSetChapter, loadChapterData, loadPopGiftEnable, loadTaskData, loadDebrisData,
    // loadTimeLimitPropSchedule, in that order; after LevelManager::load.
    void load();
    void save(); // "S_CurOpenChapterNum"
    void loadChapterData();
    void loadTaskData();
    void saveTaskData();
    void loadDebrisData();
    void saveDebrisData();
    void loadPopGiftEnable();
    void savePopGiftPayData();
    void resetPopGiftEnable();

    // --- static tables ---
    // Fills chapters (table 19), debris rewards (table 22) and debris levels (table 25) from the
    // table store; missing tables leave them empty.
    void initStaticDataFromTables();
    void setChapterMapDataByID(int id, const quill::chapterElement& element);
    int getDataMapSize() const { return static_cast<int>(_chapters.size()); }
    void setCollectDebrisCompleteRewardMap(int key, const quill::collectDebrisRewardElement& element);
    void setDebrisCollectLevels(const std::vector<int>& levels) { _debrisLevels = levels; }
    const std::vector<int>& getDebrisCollectLevels() const { return _debrisLevels; }

    // --- chapters ---
    std::string getChapterNameByType(ChapterType type) const;
    qc::AnimationID getChapterBigImgByType(ChapterType type) const;
    qc::AnimationID getChapterSmallImgByType(ChapterType type) const;
    qc::AnimationID getChapterLockImgByType(ChapterType type) const;
    int getChapterLevelBtnNumByType(ChapterType type) const;
    int getChapterUnlockStarNumByType(ChapterType type) const;
    std::string getChapterUnLockDesByType(ChapterType type) const;

    void setCurSelectChapterType(ChapterType type) { _curSelectChapter = type; }
    ChapterType getCurSelectChapterType() const { return _curSelectChapter; }
    int getOpeningChapterNum() const { return _openChapterNum; }
    bool isCurMaxChapter() const { return static_cast<int>(_curSelectChapter) + 1 == _openChapterNum; }
    void setOpenNewChapterGuide(bool open);
    bool getOpenNewChapter() const { return _openNewChapter; }

    void autoSetChapter();
    void openNewChapter();
    bool disposeOpenNewChapter();
    int getCurSelectChapterUnlockLvNum() const;
    bool isLastOneLevel(int buttonNumber) const;
    // chapter -1 means the selected chapter.
    int getRealityLvBtnNum(int buttonNumber, int chapter) const;
    int getCurChapterLvNumByRealLv(int levelNumber) const;
    int getAlreadyGetStarsCountByType(ChapterType type) const;
    int getAlreadyGetStarsCount() const;
    bool isFinishAllLvByMaxChapter() const;

    // --- daily tasks ---
    void resetTaskData();
    void initTaskTypeDataByPro();
    int getTodayTaskNeedType(DailyTaskType type) const;
    int getTask1Element() const;
    int getTask2Element() const;
    int getTaskElementCount(DailyTaskType type) const;
    std::string getTaskDescription(DailyTaskType type) const;
    int getTask1FinishCount() const { return _task1FinishCount; }
    int getTask2FinishCount() const { return _task2FinishCount; }
    void checkTask1ByItem(const BoxSprite* piece);
    // The piece-kind test itself, for callers that have only the kind.
    void checkTask1ByKind(int pieceKind);
    void checkTask2ByItem(GamePropsType prop);
    bool getDailyTaskComplete(DailyTaskType type) const;
    void setDailtTaskComplete(DailyTaskType type, bool complete);
    bool getDailyTaskGet(DailyTaskType type) const;
    void setDailtTaskGet(DailyTaskType type, bool taken);
    CANBUY_TYPE getTaskRewardType(DailyTaskType type);
    void setTaskRewardType(DailyTaskType type, CANBUY_TYPE reward);
    int getTaskRewardCount(DailyTaskType type) const;
    // The item (ItemType value) the claim grants and the daily-task form shows; draws the reward
    // kind when it is not yet drawn.
    int getTaskRewardItem(DailyTaskType type);
    void getTaskReward(DailyTaskType type);

    // --- debris ---
    void addNewDebris();
    int getCurDebrisCount() const { return _curDebrisCount; }
    bool isDebrisCollectLevel(int levelNumber) const;
    bool isNewDebris() const { return _newDebris; }
    void setNewDebris(bool value) { _newDebris = value; }
    void setGetAllDebris_1Reward(bool rewarded);
    bool isGetAllDebris_1Reward() const { return _debrisSet1Rewarded; }
    void setGetAllDebris_2Reward(bool rewarded);
    bool isGetAllDebris_2Reward() const { return _debrisSet2Rewarded; }
    void setDebrisTeach(DebristeachType type, bool pending);
    bool isPopDebrisTeachEnable(DebristeachType type) const;
    std::vector<DebrisCompleteReward> getDebrisCompleteRewardsDataVec(int key) const;

    // --- star boxes ---
    bool isEnableGetStarReward(int target);
    void cancleEnableGetStarReward();

    // --- offers and free video ---
    void setPopGiftPay(PAY_ID id, bool bought);
    bool getPopGiftEnable(PAY_ID id) const;
    void setFreeADLimitNum(int uses);
    int getFreeADLimitNum() const { return _freeADLimitNum; }
    void setLastClickFreeADTime(int time);
    int getLastClickFreeADTime() const { return _lastClickFreeADTime; }

    // --- time-limited prop countdowns ---
    void loadTimeLimitPropSchedule();
    void disposeTimeLimitProps();
    std::string transFormTime(int grantTime) const;
    std::string getLimitPropTimeStr(GamePropsType type) const;

    // --- in-memory coordination (not saved) ---
    float getConveyorScale() const { return 0.73f; }
    bool isStarsFlying() const { return _starsFlying; }
    void setStarsFlying(bool flying) { _starsFlying = flying; }
    // What the last win left for the map's star animation: the won level's button in the selected
    // chapter, the stars gained and the stars it had before. All 0 once the map has played it.
    void setStarFlight(int focusButton, int gainedStars, int previousStars);
    int getStarFlightFocusBtn() const { return _flightFocusBtn; }
    int getStarFlightGained() const { return _flightGained; }
    int getStarFlightPrevious() const { return _flightPrevious; }
    void resetStarFlight() { setStarFlight(0, 0, 0); }
    // The chapter button whose pre-level form the map opens when next entered; -1 for none.
    int getPendingStandbyBtn() const { return _pendingStandbyBtn; }
    void setPendingStandbyBtn(int button) { _pendingStandbyBtn = button; }
    bool getPlayScreenFlag() const { return _playScreenFlag; }
    void setPlayScreenFlag(bool value) { _playScreenFlag = value; }
    // The lose-a-life tip "life_1" is still to be shown in this level.
    bool isMinusLifeTipPending() const { return _minusLifeTipPending; }
    void setMinusLifeTipPending(bool pending) { _minusLifeTipPending = pending; }
    const std::string& getLastStarBoxKey() const { return _lastStarBoxKey; }

private:
    const quill::chapterElement* findChapter(int type) const;
    int levelCountOf(int chapter) const;
    int taskTable(DailyTaskType type) const;
    int todayTaskRow(DailyTaskType type) const;
    bool hasTodayTaskRow(DailyTaskType type) const;
    int taskCell(DailyTaskType type, int column) const;
    int countdownSlot(int prop) const;

    std::map<int, quill::chapterElement> _chapters;
    std::map<int, quill::collectDebrisRewardElement> _debrisRewards;
    std::vector<int> _debrisLevels;

    ChapterType _curSelectChapter = Chapter1;
    int _openChapterNum = 1;
    bool _openNewChapter = false;
    bool _starsFlying = false;
    int _pendingStandbyBtn = 1;

    int _task1Type = 0;          // today's row of the task-1 table
    int _task2Type = 0;          // today's row of the task-2 table
    int _task1FinishCount = 0;
    int _task2FinishCount = 0;
    int _task1RewardType = -1;   // CANBUY_TYPE, -1 = not drawn yet
    int _task2RewardType = -1;
    bool _task1Complete = false;
    bool _task2Complete = false;
    bool _task1Get = false;
    bool _task2Get = false;

    int _curDebrisCount = 0;
    bool _newDebris = false;
    bool _debrisSet1Rewarded = false;
    bool _debrisSet2Rewarded = false;
    bool _debrisTeach1 = true;   // hint still to be shown
    bool _debrisTeach2 = true;

    std::string _lastStarBoxKey;
    bool _playScreenFlag = true;
    std::string _limitPropTimeStr[5]; // props 0, 1, 2, 4, 5

    bool _smallGiftBought = false;
    bool _bigGiftBought = false;
    bool _revivalGiftBought = false;
    bool _superRevivalGiftBought = false;
    int _superPropsGiftTime = 0;     // seconds since the epoch, 0 = never
    int _freeADLimitNum = kFreeVideoPerDay;
    int _lastClickFreeADTime = 0;    // seconds since the epoch, 0 = never

    int _flightFocusBtn = 0;
    int _flightGained = 0;
    int _flightPrevious = 0;
    bool _minusLifeTipPending = true;
    bool _scheduled = false;
};
