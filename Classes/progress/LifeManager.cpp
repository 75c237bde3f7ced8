/*
 * Hands out and takes away lives, and turns elapsed clock time into refills and a countdown text.
 * load() starts a tick that runs either the normal or the unlimited half; both work from a stored
 * start time rather than from counted ticks, so time spent with the app closed counts too. After
 * load(), the count changes through addLife() and minusLife(), which redraw and save. Methods that
 * make several writes open a SettingsGroup so that the writes land together.
 */
#include "progress/LifeManager.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/ProgressHooks.h"
#include "progress/StoredNumbers.h"
#include "progress/TimeSystem.h"
#include "quillCore/UIManager.h"

namespace {

int now() {
    return TimeSystem::getInstance()->getCurrentTime();
}

// Five intervals of 1800 seconds: from here on a full set of lives is due, whatever the count was.
constexpr int kFullRefillSeconds = 9000;
// Compared with >, so the free life is back after 43200 full seconds, which is twelve hours.
constexpr int kFreeVideoSpacing = 43199;
const char* const kTickKey = "replayLife";

} // namespace

LifeManager::LifeManager() = default;

LifeManager::~LifeManager() {
    // The director may already be gone in a test reset; then so are its schedules.
    if (!_scheduled)
        return;
    // The scheduled callback holds the this pointer, so it must not outlive the object.
    if (auto* director = engine::Director::peekInstance())
        director->getScheduler()->unschedule(kTickKey, this);
}

void LifeManager::load() {
    auto* settings = engine::Settings::getInstance();
    _lifeNum = settings->getIntegerForKey("NLife", kFullLives);
    _refillStart = settings->getIntegerForKey("RefreshLifeTimeStamp", 0);
    _unlimitedStart = settings->getIntegerForKey("RefreshLifeTimeUnlimitedStamp", 0);
    _lastFreeVideoLife = settings->getIntegerForKey("GetLifeByFreeADTimeStamp", 0);
    _unlimited = settings->getBoolForKey("IsUnlimitedLifeType", false);

    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { startLifeSchedule(dt); },
                                                              this, 0.5f, false, kTickKey);
    _scheduled = true;
}

void LifeManager::save() {
    engine::SettingsGroup group;
    auto* settings = engine::Settings::getInstance();
    settings->setIntegerForKey("NLife", _lifeNum);
    settings->setBoolForKey("IsUnlimitedLifeType", _unlimited);
    settings->setIntegerForKey("RefreshLifeTimeStamp", _refillStart);
    settings->setIntegerForKey("RefreshLifeTimeUnlimitedStamp", _unlimitedStart);
    settings->setIntegerForKey("GetLifeByFreeADTimeStamp", _lastFreeVideoLife);
}

void LifeManager::addLife(int count, bool capAtFull) {
    // Without the cap the count may go past five: 3 lives plus a bought 5 make 8, and refills stay
    // off until it falls below 5.
    _lifeNum = StoredNumbers::add(_lifeNum, count);
    if (capAtFull && _lifeNum > kFullLives)
        _lifeNum = kFullLives;
    refreshUi();
    save();
}

void LifeManager::minusLife(int count) {
    // All or nothing: when fewer lives are left than asked for, none is taken, so a positive count
    // cannot push the number below 0.
    if (_unlimited || _lifeNum < count)
        return;
    _lifeNum -= count;
    refreshUi();
    save();
}

void LifeManager::setUnlimitLifeType(bool unlimited) {
    _unlimited = unlimited;
    if (unlimited)
        _unlimitedStart = now();
    save();
}

int LifeManager::getRefreshLifeTimeStamp(LifeReplyType type) const {
    return type == LifeReplyUnlimited ? _unlimitedStart : _refillStart;
}

void LifeManager::setRefreshLifeTimeStamp(LifeReplyType type, int stamp) {
    (type == LifeReplyUnlimited ? _unlimitedStart : _refillStart) = stamp;
    save();
}

bool LifeManager::isNoTimeStamp(LifeReplyType type) const {
    return getRefreshLifeTimeStamp(type) == 0;
}

int LifeManager::getHowLongTimeLastTimeStamp(LifeReplyType type) const {
    return StoredNumbers::clampToInt(TimeSystem::secondsSince(getRefreshLifeTimeStamp(type)));
}

void LifeManager::refreshReplyLifeByFreeAdTimeStamp() {
    _lastFreeVideoLife = now();
    engine::Settings::getInstance()->setIntegerForKey("GetLifeByFreeADTimeStamp", _lastFreeVideoLife);
}

bool LifeManager::isEnableReplyLifeByFreeAD() const {
    return TimeSystem::secondsSince(_lastFreeVideoLife) > kFreeVideoSpacing;
}

void LifeManager::refreshUi() {
    auto* ui = qc::UIManager::getInstance();
    ui->callUIRefreshFunctionsWithName("UpdateLifeMainFormUI");
    ui->callUIRefreshFunctionsWithName("UpdateLifeShopFormUI");
    ui->callUIRefreshFunctionsWithName("UpdateStandyFormUI");
    ui->callUIRefreshFunctionsWithName("UpdateMinusLifrTipFormUI");
}

void LifeManager::setTimeStr(const std::string& text) {
    _timeStr = text;
    refreshUi();
}

void LifeManager::startLifeSchedule(float) {
    // The unlimited half does not touch the refill start, so a refill already running goes on
    // waiting underneath, and the first normal tick afterwards pays out what has come due.
    if (_unlimited)
        scheduleLifeUnlimited();
    else
        scheduleLifeNormal();
}

void LifeManager::scheduleLifeNormal() {
    engine::SettingsGroup group;
    if (_lifeNum >= kFullLives) {
        // A full count clears the start, so the next missing life begins a whole interval instead
        // of being credited with old time.
        setRefreshLifeTimeStamp(LifeReplyNormal, 0);
        setTimeStr("FULL");
        return;
    }
    // 0 means no refill is running, so the wait begins at the first tick that sees a life missing,
    // not at the loss itself.
    if (_refillStart == 0)
        setRefreshLifeTimeStamp(LifeReplyNormal, now());

    const int64_t elapsed = TimeSystem::secondsSince(_refillStart);
    if (elapsed > kFullRefillSeconds - 1) {
        // The refill start is cleared first so that the one save inside addLife writes both.
        _refillStart = 0;
        addLife(kFullLives, true);
    } else if (elapsed > kRefillSeconds - 1) {
        // Whole intervals only: the part of an interval already waited carries over.
        const int64_t n = elapsed / kRefillSeconds;
        // After 4000 seconds n is 2: the start moves on by 3600, and 400 seconds stay on the
        // clock. n is 64-bit, so the sum is made in 64 bits before toStored() brings it back.
        setRefreshLifeTimeStamp(LifeReplyNormal,
                                TimeSystem::toStored(TimeSystem::fromStored(_refillStart) + n * kRefillSeconds));
        addLife(static_cast<int>(n), true);
    }
    // Deliberately the elapsed time from before the grant: the next tick shows the new state.
    setLifeReplayTTF(LifeReplyNormal, elapsed);
}

void LifeManager::scheduleLifeUnlimited() {
    const int64_t elapsed = TimeSystem::secondsSince(_unlimitedStart);
    if (elapsed > kUnlimitedSeconds - 1)
        setUnlimitLifeType(false);
    setLifeReplayTTF(LifeReplyUnlimited, elapsed);
}

void LifeManager::setLifeReplayTTF(LifeReplyType type, int64_t elapsed) {
    int period = 0;
    if (type == LifeReplyNormal)
        period = kRefillSeconds;
    if (type == LifeReplyUnlimited)
        period = kUnlimitedSeconds;
    setTimeStr(TimeSystem::getCountDownText(StoredNumbers::clampToInt(period - elapsed)));
}

bool LifeManager::buyLifeByCoins() {
    // One player action, one commit: a kill keeps all of these writes or none.
    engine::SettingsGroup group;
    auto* gameData = GameData::getInstance();
    if (gameData->getGold() < kLifeShopPrice)
        return false;
    gameData->setGold(gameData->getGold() - kLifeShopPrice);
    // Uncapped, so the price buys five lives even when some are left.
    addLife(kFullLives, false);
    ProgressHooks::sound("music/sound_getlife.mp3");
    return true;
}

void LifeManager::rewardLifeByVideo() {
    engine::SettingsGroup group;
    addLife(1, false);
    refreshReplyLifeByFreeAdTimeStamp();
    ProgressHooks::sound("music/sound_getlife.mp3");
    auto* ui = qc::UIManager::getInstance();
    // The refresh inside addLife() ran before the free-video time was renewed; these two come
    // after it.
    ui->callUIRefreshFunctionsWithName("UpdateLifeMainFormUI");
    ui->callUIRefreshFunctionsWithName("UpdateLifeShopFormUI");
}
