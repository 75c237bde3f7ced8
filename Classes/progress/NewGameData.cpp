/*
 * Turns the frontier and the best stars into chapters, runs the two daily tasks, counts debris,
 * and keeps the state of offers, star boxes and prop countdowns. The static tables have to be read
 * before load(), since chapter sizes feed the level arithmetic. load() settles the open chapter,
 * reads the other groups of keys and starts a one-second tick for the countdowns. Chapters and
 * LevelManager work on each other: a win asks here whether it ends the chapter, and
 * openNewChapter() moves the frontier there. Task 1 progress stays in memory until saveTaskData(),
 * while the task 2 count is written on each use.
 */
#include "progress/NewGameData.h"

#include "board/pieces/BoxSprite.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/ProgressHooks.h"
#include "progress/StoredNumbers.h"
#include "progress/TimeSystem.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/Math.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

const char* const kScheduleKey = "timeLimitPropSchedule";
// The position here is the slot in _limitPropTimeStr, not the prop value: prop 4 sits in slot 3
// and prop 5 in slot 4. Prop 3 has no slot and so no countdown.
const int kCountdownProps[5] = {0, 1, 2, 4, 5};

// Task table columns.
constexpr int kTaskDescription = 0;
constexpr int kTaskKind = 1;
constexpr int kTaskNeed = 2;
constexpr int kTaskRewardFlag = 3;
constexpr int kTaskRewardCount = 4;
constexpr int kTaskWeight = 5;

engine::Settings* store() { return engine::Settings::getInstance(); }
int now() { return TimeSystem::getInstance()->getCurrentTime(); }
void raise(const char* event) { qc::UIManager::getInstance()->callUIRefreshFunctionsWithName(event); }
bool isTask(DailyTaskType type) { return type == DailyTask1 || type == DailyTask2; }

} // namespace

NewGameData::NewGameData() = default;

NewGameData::~NewGameData() {
    if (_scheduled) {
        // The tick captures this, so it has to be taken off before the object goes. peekInstance()
        // may answer null, and then there is no scheduler left to ask.
        if (auto* director = engine::Director::peekInstance())
            director->getScheduler()->unschedule(kScheduleKey, this);
    }
}

NewGameData* NewGameData::getInstance() { return qc::SingletonT<NewGameData>::getInstance(); }

void NewGameData::destroyInstance() { qc::SingletonT<NewGameData>::destroyInstance(); }

// ---------------------------------------------------------------- load and save

void NewGameData::load() {
    // Stores the number that loadChapterData() reads back next, so the value derived from the
    // frontier wins over an older stored one. LevelManager must have loaded by then, or the
    // frontier is still 1 and the player is put back to the first chapter.
    autoSetChapter();
    loadChapterData();
    loadPopGiftEnable();
    loadTaskData();
    loadDebrisData();
    loadTimeLimitPropSchedule();
}

void NewGameData::save() { store()->setIntegerForKey("S_CurOpenChapterNum", _openChapterNum); }

void NewGameData::loadChapterData() {
    _openChapterNum = store()->getIntegerForKey("S_CurOpenChapterNum", 1);
    _openNewChapter = store()->getBoolForKey("S_OpenNewChapter", false);
}

void NewGameData::loadTaskData() {
    auto* s = store();
    _task1Type = s->getIntegerForKey("S_Task1ItemType", 0);
    _task2Type = s->getIntegerForKey("S_Task2UseItemType", 0);
    // -1 means the reward has not been drawn yet; 0 is a real reward kind and could not serve as
    // the default.
    _task1RewardType = s->getIntegerForKey("S_Task1RewardType", -1);
    _task2RewardType = s->getIntegerForKey("S_Task2RewardType", -1);
    _task1Complete = s->getBoolForKey("S_DailyTask1Complete", false);
    // This key has no S_ prefix, unlike its neighbours, and is spelled the same in saveTaskData()
    // and resetTaskData(). Changing it in one place alone would lose the stored state.
    _task2Complete = s->getBoolForKey("Task2Complete", false);
    _task1Get = s->getBoolForKey("S_DailyTask1Get", false);
    _task2Get = s->getBoolForKey("S_DailyTask2Get", false);
    _task1FinishCount = s->getIntegerForKey("S_Task1FinishItemCount", 0);
    _task2FinishCount = s->getIntegerForKey("S_Task2FinishItemCount", 0);
}

// Writes all ten keys of both tasks from memory, so it must not run before loadTaskData(): the
// unloaded defaults would replace what is stored for the day.
void NewGameData::saveTaskData() {
    engine::SettingsGroup group;
    auto* s = store();
    s->setIntegerForKey("S_Task1ItemType", _task1Type);
    s->setIntegerForKey("S_Task2UseItemType", _task2Type);
    s->setIntegerForKey("S_Task1RewardType", _task1RewardType);
    s->setIntegerForKey("S_Task2RewardType", _task2RewardType);
    s->setBoolForKey("S_DailyTask1Complete", _task1Complete);
    s->setBoolForKey("Task2Complete", _task2Complete);
    s->setBoolForKey("S_DailyTask1Get", _task1Get);
    s->setBoolForKey("S_DailyTask2Get", _task2Get);
    s->setIntegerForKey("S_Task1FinishItemCount", _task1FinishCount);
    s->setIntegerForKey("S_Task2FinishItemCount", _task2FinishCount);
}

void NewGameData::loadDebrisData() {
    auto* s = store();
    _curDebrisCount = s->getIntegerForKey("S_CurDebrisCount", 0);
    _debrisSet1Rewarded = s->getBoolForKey("S_GetAllDebris_1Reward", false);
    _debrisSet2Rewarded = s->getBoolForKey("S_GetAllDebris_2Reward", false);
    // True means the teaching is still to be shown, hence the default when nothing is stored.
    _debrisTeach1 = s->getBoolForKey("S_DebrisTeach1", true);
    _debrisTeach2 = s->getBoolForKey("S_DebrisTeach2", true);
}

void NewGameData::saveDebrisData() {
    engine::SettingsGroup group;
    auto* s = store();
    s->setIntegerForKey("S_CurDebrisCount", _curDebrisCount);
    s->setBoolForKey("S_GetAllDebris_1Reward", _debrisSet1Rewarded);
    s->setBoolForKey("S_GetAllDebris_2Reward", _debrisSet2Rewarded);
    s->setBoolForKey("S_DebrisTeach1", _debrisTeach1);
    s->setBoolForKey("S_DebrisTeach2", _debrisTeach2);
}

void NewGameData::loadPopGiftEnable() {
    auto* s = store();
    _smallGiftBought = s->getBoolForKey("isAlreadyPaySmallGift", false);
    _bigGiftBought = s->getBoolForKey("isAlreadyPayBigGift", false);
    _revivalGiftBought = s->getBoolForKey("isAlreadyPayRevivalGift", false);
    _superRevivalGiftBought = s->getBoolForKey("isAlreadyPaySuperRevivalGift", false);
    _superPropsGiftTime = s->getIntegerForKey("isPayGift6TimeStamp", 0);
    _freeADLimitNum = s->getIntegerForKey("LimitClickFreeBtnNum", kFreeVideoPerDay);
    _lastClickFreeADTime = s->getIntegerForKey("LastClickFreeBtnTime", 0);
}

// The offer keys. The free-video keys have their own writers.
void NewGameData::savePopGiftPayData() {
    engine::SettingsGroup group;
    auto* s = store();
    s->setBoolForKey("isAlreadyPaySmallGift", _smallGiftBought);
    s->setBoolForKey("isAlreadyPayBigGift", _bigGiftBought);
    s->setBoolForKey("isAlreadyPayRevivalGift", _revivalGiftBought);
    s->setBoolForKey("isAlreadyPaySuperRevivalGift", _superRevivalGiftBought);
    s->setIntegerForKey("isPayGift6TimeStamp", _superPropsGiftTime);
}

// Daily reset. The super props purchase time and the last free-video time are kept: those offers
// are spaced by elapsed seconds, not by calendar days. The reset runs from GameData::load, before
// this store has loaded, so only the reset keys are written: a full savePopGiftPayData here would
// write the unloaded purchase time (0) over the stored one.
void NewGameData::resetPopGiftEnable() {
    engine::SettingsGroup group;
    auto* s = store();
    _smallGiftBought = false;
    _bigGiftBought = false;
    _revivalGiftBought = false;
    _superRevivalGiftBought = false;
    s->setBoolForKey("isAlreadyPaySmallGift", false);
    s->setBoolForKey("isAlreadyPayBigGift", false);
    s->setBoolForKey("isAlreadyPayRevivalGift", false);
    s->setBoolForKey("isAlreadyPaySuperRevivalGift", false);
    _freeADLimitNum = kFreeVideoPerDay;
    s->setIntegerForKey("LimitClickFreeBtnNum", _freeADLimitNum);
}

// ---------------------------------------------------------------- static tables

void NewGameData::initStaticDataFromTables() {
    auto* data = qc::EditorDataManager::getInstance();
    // Emptied first, so the tables can be read again without old rows staying behind. Of two rows
    // with the same id, the later one stays.
    _chapters.clear();
    for (int r = 0; r < data->getDataCountByType(kChapterTable); ++r) {
        quill::chapterElement e;
        e.id = data->getValue<int>(kChapterTable, r, 0);
        e.name = data->getString(kChapterTable, r, 1);
        e.bigImg = qc::AnimationID::fromList(data->getVector<int>(kChapterTable, r, 2));
        e.levelBtnNum = data->getValue<int>(kChapterTable, r, 3);
        e.smallImg = qc::AnimationID::fromList(data->getVector<int>(kChapterTable, r, 4));
        e.lockImg = qc::AnimationID::fromList(data->getVector<int>(kChapterTable, r, 5));
        e.unlockStarNum = data->getValue<int>(kChapterTable, r, 6);
        e.unlockDes = data->getString(kChapterTable, r, 7);
        setChapterMapDataByID(e.id, e);
    }
    _debrisRewards.clear();
    for (int r = 0; r < data->getDataCountByType(kDebrisRewardTable); ++r) {
        quill::collectDebrisRewardElement e;
        e.key = data->getValue<int>(kDebrisRewardTable, r, 0);
        for (int i = 0; i < 3; ++i) {
            // Item and count stand in pairs after the key: columns 1 and 2, then 3 and 4, then 5
            // and 6.
            e.item[i] = data->getValue<int>(kDebrisRewardTable, r, 1 + 2 * i);
            e.count[i] = data->getValue<int>(kDebrisRewardTable, r, 2 + 2 * i);
        }
        setCollectDebrisCompleteRewardMap(e.key, e);
    }
    _debrisLevels.clear();
    for (int r = 0; r < data->getDataCountByType(kDebrisLevelTable); ++r)
        _debrisLevels.push_back(data->getValue<int>(kDebrisLevelTable, r, 0));
}

void NewGameData::setChapterMapDataByID(int id, const quill::chapterElement& element) { _chapters[id] = element; }

void NewGameData::setCollectDebrisCompleteRewardMap(int key, const quill::collectDebrisRewardElement& element) {
    _debrisRewards[key] = element;
}

// ---------------------------------------------------------------- chapters

const quill::chapterElement* NewGameData::findChapter(int type) const {
    // The pointer leads into _chapters and holds only until initStaticDataFromTables() clears the
    // map; the getters here copy the field out at once.
    auto it = _chapters.find(type);
    return it == _chapters.end() ? nullptr : &it->second;
}

int NewGameData::levelCountOf(int chapter) const { return getChapterLevelBtnNumByType(static_cast<ChapterType>(chapter)); }

std::string NewGameData::getChapterNameByType(ChapterType type) const {
    const auto* c = findChapter(type);
    return c ? c->name : std::string();
}

qc::AnimationID NewGameData::getChapterBigImgByType(ChapterType type) const {
    const auto* c = findChapter(type);
    return c ? c->bigImg : qc::AnimationID();
}

qc::AnimationID NewGameData::getChapterSmallImgByType(ChapterType type) const {
    const auto* c = findChapter(type);
    return c ? c->smallImg : qc::AnimationID();
}

qc::AnimationID NewGameData::getChapterLockImgByType(ChapterType type) const {
    const auto* c = findChapter(type);
    return c ? c->lockImg : qc::AnimationID();
}

int NewGameData::getChapterLevelBtnNumByType(ChapterType type) const {
    const auto* c = findChapter(type);
    // A chapter without a row counts as 20 levels, so sums over the chapters before a level still
    // move on.
    return c ? c->levelBtnNum : 20;
}

int NewGameData::getChapterUnlockStarNumByType(ChapterType type) const {
    const auto* c = findChapter(type);
    return c ? c->unlockStarNum : 0;
}

std::string NewGameData::getChapterUnLockDesByType(ChapterType type) const {
    const auto* c = findChapter(type);
    return c ? c->unlockDes : std::string();
}

void NewGameData::setOpenNewChapterGuide(bool open) {
    _openNewChapter = open;
    store()->setBoolForKey("S_OpenNewChapter", open);
}

void NewGameData::autoSetChapter() {
    // The frontier is worn down chapter by chapter. With 20 levels each, frontier 45 leaves 25 and
    // then 5, which fits chapter index 2, so three chapters are open. Exactly 20 still belongs to
    // the first chapter, as the second begins at 21. A frontier beyond all the slots changes
    // nothing and writes nothing.
    int remaining = LevelManager::getInstance()->getCurMaxLevel();
    for (int c = 0; c < kChapterSlots; ++c) {
        const int n = levelCountOf(c);
        if (remaining <= n) {
            _openChapterNum = c + 1;
            save();
            return;
        }
        remaining -= n;
    }
}

// Adds the sizes of the chapters before the given one: button 3 of chapter index 2, with 20 levels
// each, is level 43. -1 stands for the selected chapter, and the button is not checked against the
// chapter's size.
int NewGameData::getRealityLvBtnNum(int buttonNumber, int chapter) const {
    if (chapter == -1) chapter = _curSelectChapter;
    int level = buttonNumber;
    for (int c = 0; c < chapter && c < kChapterSlots; ++c) level += levelCountOf(c);
    return level;
}

// The reverse of getRealityLvBtnNum(), for the selected chapter alone: 43 becomes 3 when index 2
// is selected. A level of an earlier chapter comes out as 0 or less, one of a later chapter as
// more than the selected chapter holds.
int NewGameData::getCurChapterLvNumByRealLv(int levelNumber) const {
    int button = levelNumber;
    for (int c = 0; c < _curSelectChapter && c < kChapterSlots; ++c) button -= levelCountOf(c);
    return button;
}

int NewGameData::getCurSelectChapterUnlockLvNum() const {
    const int selected = _curSelectChapter;
    // _curSelectChapter counts from 0 and _openChapterNum from 1, so this asks whether a later
    // chapter is open already; if so, all levels of the selected one are unlocked.
    if (selected + 1 < _openChapterNum) return levelCountOf(selected);
    // For the newest chapter the frontier decides: 45, with 20 levels in each chapter, leaves 5
    // unlocked at index 2.
    int remaining = LevelManager::getInstance()->getCurMaxLevel();
    for (int c = 0; c <= selected && c < kChapterSlots; ++c) {
        const int n = levelCountOf(c);
        if (remaining <= n) return remaining;
        remaining -= n;
    }
    return 0;
}

bool NewGameData::isLastOneLevel(int buttonNumber) const {
    // -1 asks about the highest unlocked level of the selected chapter. disposeLevelData() uses it
    // that way and has to ask before it moves the frontier: were 19 already raised to 20, a win on
    // 19 would pass for the last level.
    if (buttonNumber == -1) buttonNumber = getCurSelectChapterUnlockLvNum();
    return buttonNumber == levelCountOf(_curSelectChapter);
}

int NewGameData::getAlreadyGetStarsCountByType(ChapterType type) const {
    auto* levels = LevelManager::getInstance();
    const int first = getRealityLvBtnNum(1, type);
    const int count = levelCountOf(type);
    int stars = 0;
    for (int i = 0; i < count; ++i) stars += levels->getLevelStarCount(first + i);
    return stars;
}

int NewGameData::getAlreadyGetStarsCount() const {
    int stars = 0;
    for (int c = 0; c < _openChapterNum && c < kChapterSlots; ++c)
        stars += getAlreadyGetStarsCountByType(static_cast<ChapterType>(c));
    return stars;
}

bool NewGameData::isFinishAllLvByMaxChapter() const {
    // The newest open chapter has index _openChapterNum - 1. With two open and 20 levels each,
    // level 40 is looked up, and a best score above 0 stands for won. Only this last level is
    // looked at, since a win unlocks one level after another.
    const int chapter = _openChapterNum - 1;
    const int last = getRealityLvBtnNum(levelCountOf(chapter), chapter);
    return LevelManager::getInstance()->getLevelScore(last) > 0;
}

bool NewGameData::disposeOpenNewChapter() {
    // The sixth chapter is the last that can open here: a count of 5 still passes, 6 does not.
    if (_openChapterNum > 5) return false;
    if (!isFinishAllLvByMaxChapter()) return false;
    // The next chapter is the one whose index equals the number of opened chapters.
    if (getAlreadyGetStarsCount() < getChapterUnlockStarNumByType(static_cast<ChapterType>(_openChapterNum)))
        return false;
    openNewChapter();
    return true;
}

// The first level of a new chapter becomes playable only here, when the chapter opens.
void NewGameData::openNewChapter() {
    engine::SettingsGroup group;
    // Raises the frontier in memory only, so LevelManager::save() has to follow, as it does in
    // disposeLevelData(). Otherwise the next load() would find frontier 20 beside two open
    // chapters, and autoSetChapter() would set the count back to one.
    LevelManager::getInstance()->addCurMaxLevel();
    ++_openChapterNum;
    save();
    setOpenNewChapterGuide(true);
}

// ---------------------------------------------------------------- daily tasks

int NewGameData::taskTable(DailyTaskType type) const { return type == DailyTask1 ? kTask1Table : kTask2Table; }

// Like taskTable(), this takes whatever is not DailyTask1 for task 2, so the callers test isTask()
// first.
int NewGameData::todayTaskRow(DailyTaskType type) const { return type == DailyTask1 ? _task1Type : _task2Type; }

bool NewGameData::hasTodayTaskRow(DailyTaskType type) const {
    if (!isTask(type)) return false;
    const int row = todayTaskRow(type);
    // A stored row number can lie outside the table now loaded, and an empty table has no row 0
    // even though 0 is the default.
    return row >= 0 && row < qc::EditorDataManager::getInstance()->getDataCountByType(taskTable(type));
}

int NewGameData::taskCell(DailyTaskType type, int column) const {
    if (!isTask(type)) return 0;
    return qc::EditorDataManager::getInstance()->getValue<int>(taskTable(type), todayTaskRow(type), column);
}

void NewGameData::resetTaskData() {
    engine::SettingsGroup group;
    initTaskTypeDataByPro();
    // Only the store is reset; the loadTaskData that follows at start-up brings memory along.
    auto* s = store();
    // Back to -1, so that getTaskRewardType() draws a new reward the first time it is asked.
    s->setIntegerForKey("S_Task1RewardType", -1);
    s->setIntegerForKey("S_Task2RewardType", -1);
    s->setBoolForKey("S_DailyTask1Complete", false);
    s->setBoolForKey("Task2Complete", false);
    s->setBoolForKey("S_DailyTask1Get", false);
    s->setBoolForKey("S_DailyTask2Get", false);
    s->setIntegerForKey("S_Task1FinishItemCount", 0);
    s->setIntegerForKey("S_Task2FinishItemCount", 0);
}

// One draw r in 0..99 serves both tables: the first row whose running weight sum reaches r wins.
void NewGameData::initTaskTypeDataByPro() {
    auto* data = qc::EditorDataManager::getInstance();
    // With weights 30, 50 and 20, a draw of 45 passes the first row (sum 30) and stops at the
    // second (sum 80). If the weights add up to less than r, no row wins, and the earlier row
    // stays in memory and in the store.
    const int r = Math::random(0, 100);
    const int tables[2] = {kTask1Table, kTask2Table};
    int* kinds[2] = {&_task1Type, &_task2Type};
    const char* keys[2] = {"S_Task1ItemType", "S_Task2UseItemType"};
    for (int k = 0; k < 2; ++k) {
        int64_t sum = 0;
        for (int row = 0; row < data->getDataCountByType(tables[k]); ++row) {
            sum += data->getValue<int>(tables[k], row, kTaskWeight);
            if (sum >= r) {
                *kinds[k] = row;
                store()->setIntegerForKey(keys[k], row);
                break;
            }
        }
    }
}

int NewGameData::getTodayTaskNeedType(DailyTaskType type) const {
    if (!isTask(type)) return 0;
    // Answers the row number, not the kind in column 1; getTask1Element() and getTask2Element()
    // give that.
    return todayTaskRow(type);
}

int NewGameData::getTask1Element() const { return taskCell(DailyTask1, kTaskKind); }

int NewGameData::getTask2Element() const { return taskCell(DailyTask2, kTaskKind); }

int NewGameData::getTaskElementCount(DailyTaskType type) const { return taskCell(type, kTaskNeed); }

std::string NewGameData::getTaskDescription(DailyTaskType type) const {
    if (!isTask(type)) return std::string();
    return qc::EditorDataManager::getInstance()->getString(taskTable(type), todayTaskRow(type), kTaskDescription);
}

int NewGameData::getTaskRewardCount(DailyTaskType type) const { return taskCell(type, kTaskRewardCount); }

void NewGameData::checkTask1ByItem(const BoxSprite* piece) {
    if (piece == nullptr) return;
    checkTask1ByKind(static_cast<int>(piece->kind));
}

// "Task 1's kind" is read as the piece kind of today's task row (column 1), not the row number
// kept in "S_Task1ItemType": the row number only selects the task. Without a row for today (no
// table loaded) no piece counts. Progress is written by saveTaskData, which the main menu calls on
// every refresh, rather than once per destroyed piece.
void NewGameData::checkTask1ByKind(int pieceKind) {
    // A finished task takes no more pieces, so the count stays at the need and completion is not
    // written again.
    if (!hasTodayTaskRow(DailyTask1) || _task1Complete || pieceKind != getTask1Element()) return;
    _task1FinishCount = StoredNumbers::add(_task1FinishCount, 1);
    const int need = getTaskElementCount(DailyTask1);
    if (_task1FinishCount >= need) {
        _task1FinishCount = need;
        // Saves the count too, since setDailtTaskComplete() writes the whole task record; the
        // count is therefore brought to the need first.
        setDailtTaskComplete(DailyTask1, true);
    }
}

// As for task 1, the prop kind of today's task-2 row is compared.
void NewGameData::checkTask2ByItem(GamePropsType prop) {
    if (!hasTodayTaskRow(DailyTask2) || _task2Complete || static_cast<int>(prop) != getTask2Element()) return;
    _task2FinishCount = StoredNumbers::add(_task2FinishCount, 1);
    const int need = getTaskElementCount(DailyTask2);
    if (_task2FinishCount >= need) {
        _task2FinishCount = need;
        setDailtTaskComplete(DailyTask2, true);
    }
    // Written for every prop that counts, unlike the task 1 count, which waits for saveTaskData().
    store()->setIntegerForKey("S_Task2FinishItemCount", _task2FinishCount);
}

bool NewGameData::getDailyTaskComplete(DailyTaskType type) const {
    if (type == DailyTask1) return _task1Complete;
    if (type == DailyTask2) return _task2Complete;
    return false;
}

void NewGameData::setDailtTaskComplete(DailyTaskType type, bool complete) {
    if (!isTask(type)) return;
    (type == DailyTask1 ? _task1Complete : _task2Complete) = complete;
    saveTaskData();
}

bool NewGameData::getDailyTaskGet(DailyTaskType type) const {
    if (type == DailyTask1) return _task1Get;
    if (type == DailyTask2) return _task2Get;
    return false;
}

void NewGameData::setDailtTaskGet(DailyTaskType type, bool taken) {
    if (!isTask(type)) return;
    (type == DailyTask1 ? _task1Get : _task2Get) = taken;
    saveTaskData();
}

// Drawn lazily, the first time a form asks, and then kept for the day.
CANBUY_TYPE NewGameData::getTaskRewardType(DailyTaskType type) {
    if (!isTask(type)) return CANBUY_3;
    int stored = type == DailyTask1 ? _task1RewardType : _task2RewardType;
    if (stored == -1) {
        // A reward flag of 1 draws kind 0, 1 or 2; any other flag gives 3. setTaskRewardType()
        // stores the result, so asking again gives the same reward until a daily reset puts -1
        // back.
        stored = taskCell(type, kTaskRewardFlag) != 1 ? 3 : Math::random(0, 3);
        setTaskRewardType(type, static_cast<CANBUY_TYPE>(stored));
    }
    return static_cast<CANBUY_TYPE>(stored);
}

void NewGameData::setTaskRewardType(DailyTaskType type, CANBUY_TYPE reward) {
    if (!isTask(type)) return;
    (type == DailyTask1 ? _task1RewardType : _task2RewardType) = reward;
    saveTaskData();
}

// The claim grants what the notice shows: item (reward kind + 1) with the reward count. Reward
// kind 3 (a row whose reward flag is not 1) would be item 4, the +5 moves record, which the stock
// does not keep: the player would be told of a reward and get nothing. Such a task grants the
// item the task's own number names instead (item 1, the hammer, for task 1; item 2, the cross
// hammer, for task 2), and the notice shows that item. A reward already taken is not granted
// again (a second tap on the claim button).
int NewGameData::getTaskRewardItem(DailyTaskType type) {
    if (!isTask(type)) return static_cast<int>(ItemType::PropItem1);
    // Kind 0 gives item 1, kind 1 item 2 and kind 2 item 3. The call may draw and store the
    // reward, so even a form that only shows the item settles it.
    const int item = getTaskRewardType(type) + 1;
    if (item != static_cast<int>(ItemType::Coins) && GameData::isKeptItem(static_cast<ItemType>(item))) return item;
    return static_cast<int>(type) + 1;
}

void NewGameData::getTaskReward(DailyTaskType type) {
    // The taken flag and the item's writes share one commit, so a kill between them cannot leave
    // one without the other.
    engine::SettingsGroup group;
    if (!isTask(type) || getDailyTaskGet(type)) return;
    const int item = getTaskRewardItem(type);
    const int count = getTaskRewardCount(type);
    setDailtTaskGet(type, true);
    ProgressHooks::report(type == DailyTask1 ? "dailygoal_1" : "dailygoal_2");
    GameData::getInstance()->setItem(static_cast<ItemType>(item), count);
    ProgressHooks::showRewardTip(item, count);
    raise("UpdateDailyTaskPointTip");
}

// ---------------------------------------------------------------- debris

void NewGameData::addNewDebris() {
    _curDebrisCount = StoredNumbers::add(_curDebrisCount, 1);
    store()->setIntegerForKey("S_CurDebrisCount", _curDebrisCount);
    // Not among the keys saveDebrisData() writes; the count above is what a restart brings back.
    _newDebris = true;
}

bool NewGameData::isDebrisCollectLevel(int levelNumber) const {
    return std::find(_debrisLevels.begin(), _debrisLevels.end(), levelNumber) != _debrisLevels.end();
}

void NewGameData::setGetAllDebris_1Reward(bool rewarded) {
    _debrisSet1Rewarded = rewarded;
    saveDebrisData();
}

void NewGameData::setGetAllDebris_2Reward(bool rewarded) {
    _debrisSet2Rewarded = rewarded;
    saveDebrisData();
}

void NewGameData::setDebrisTeach(DebristeachType type, bool pending) {
    if (type == DebrisTeach1)
        _debrisTeach1 = pending;
    else if (type == DebrisTeach2)
        _debrisTeach2 = pending;
    else
        return;
    saveDebrisData();
}

// Needs both the pending mark and enough debris: the first teaching from 1 piece on, the second
// from 5.
bool NewGameData::isPopDebrisTeachEnable(DebristeachType type) const {
    if (type == DebrisTeach1) return _debrisTeach1 && _curDebrisCount >= 1;
    if (type == DebrisTeach2) return _debrisTeach2 && _curDebrisCount >= 5;
    return false;
}

std::vector<DebrisCompleteReward> NewGameData::getDebrisCompleteRewardsDataVec(int key) const {
    std::vector<DebrisCompleteReward> rewards;
    auto it = _debrisRewards.find(key);
    if (it == _debrisRewards.end()) return rewards;
    for (int i = 0; i < 3; ++i) {
        // A count of 0 marks an unused slot: counts 2, 0 and 1 give two rewards. A key without a
        // row gives an empty list.
        if (it->second.count[i] == 0) continue;
        DebrisCompleteReward r;
        r.type = static_cast<ItemType>(it->second.item[i]);
        r.count = it->second.count[i];
        rewards.push_back(r);
    }
    return rewards;
}

// ---------------------------------------------------------------- star boxes

bool NewGameData::isEnableGetStarReward(int target) {
    char key[64];
    std::snprintf(key, sizeof(key), "getStarRewardTargetCount_%d", target);
    const bool enabled = store()->getBoolForKey(key, true);
    // Only a box still open is remembered, and the last one asked about wins: after asking for 20
    // and then 40, both open, cancleEnableGetStarReward() closes 40. The question about a box
    // therefore belongs directly before closing it.
    if (enabled) _lastStarBoxKey = key;
    return enabled;
}

void NewGameData::cancleEnableGetStarReward() {
    if (_lastStarBoxKey.empty()) return;
    store()->setBoolForKey(_lastStarBoxKey, false);
}

// ---------------------------------------------------------------- offers and free video

void NewGameData::setPopGiftPay(PAY_ID id, bool bought) {
    switch (static_cast<int>(id)) {
    case 6: _smallGiftBought = bought; break;
    case 7: _bigGiftBought = bought; break;
    case 8: _revivalGiftBought = bought; break;
    case 9: _superRevivalGiftBought = bought; break;
    case 12:
        // This offer comes back after a spacing, so the time of purchase is kept instead of a
        // flag; passing false leaves the earlier time alone.
        if (bought) _superPropsGiftTime = now();
        break;
    default: return;
    }
    savePopGiftPayData();
}

bool NewGameData::getPopGiftEnable(PAY_ID id) const {
    switch (static_cast<int>(id)) {
    case 6: return !_smallGiftBought;
    case 7: return !_bigGiftBought;
    case 8: return !_revivalGiftBought;
    case 9: return !_superRevivalGiftBought;
    // Open again once more than kSuperPropsGiftSpacing seconds have gone by since the purchase,
    // whatever the calendar day.
    case 12: return TimeSystem::secondsSince(_superPropsGiftTime) > kSuperPropsGiftSpacing;
    default: return true;
    }
}

// Written at once like every other counter: a count kept only in memory would hand the player
// back their spent free videos whenever the app restarts within the day.
void NewGameData::setFreeADLimitNum(int uses) {
    _freeADLimitNum = uses;
    store()->setIntegerForKey("LimitClickFreeBtnNum", _freeADLimitNum);
}

void NewGameData::setLastClickFreeADTime(int time) {
    _lastClickFreeADTime = time;
    store()->setIntegerForKey("LastClickFreeBtnTime", _lastClickFreeADTime);
}

// ---------------------------------------------------------------- time-limited prop countdowns

void NewGameData::loadTimeLimitPropSchedule() {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // The key and the this pointer must match those given to unschedule() in the destructor, or
    // the tick would go on for a deleted object.
    scheduler->schedule([this](float) { disposeTimeLimitProps(); }, this, 1.0f, false, kScheduleKey);
    _scheduled = true;
}

void NewGameData::disposeTimeLimitProps() {
    auto* game = GameData::getInstance();
    // Comes before the reading, so the times below are those GameData holds after its own refresh.
    game->refreshTimeLimitProp();
    for (int i = 0; i < 5; ++i) {
        const auto times = game->getTimeLimitPropByType(static_cast<GamePropsType>(kCountdownProps[i]));
        // Only the first grant time is shown, however many there are; a prop without one gets an
        // empty text, which wipes its last countdown.
        _limitPropTimeStr[i] = times.empty() ? std::string() : transFormTime(times.front());
    }
    raise("updatePropsUI");
    raise("UpdateBagPropsUI");
}

std::string NewGameData::transFormTime(int grantTime) const {
    // A prop granted 600 seconds ago has kTimeLimitSeconds - 600 left. The difference stays in 64
    // bits until clampToInt() brings it into range.
    const int64_t remaining = GameData::kTimeLimitSeconds - TimeSystem::secondsSince(grantTime);
    return TimeSystem::getCountDownText(StoredNumbers::clampToInt(remaining));
}

int NewGameData::countdownSlot(int prop) const {
    for (int i = 0; i < 5; ++i)
        if (kCountdownProps[i] == prop) return i;
    return -1;
}

// The text comes from the last tick, so it can be about a second old; it is empty for a prop
// without a slot.
std::string NewGameData::getLimitPropTimeStr(GamePropsType type) const {
    const int slot = countdownSlot(static_cast<int>(type));
    return slot < 0 ? std::string() : _limitPropTimeStr[slot];
}

// Kept in memory only. A win that goes from one star to three hands over gained 2 and previous 1.
// disposeLevelData() passes a button number within the selected chapter as focusButton, not a
// level number.
void NewGameData::setStarFlight(int focusButton, int gainedStars, int previousStars) {
    _flightFocusBtn = focusButton;
    _flightGained = gainedStars;
    _flightPrevious = previousStars;
}
