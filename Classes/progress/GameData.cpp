/*
 * Keeps the player's coins, stock, switches and ad counters in memory as the working copy and
 * writes changes through to the settings store. load comes first: it fills the fields, passes the
 * sound switches to the hooks and ends with the daily reset. Setters for coins and props change
 * the field, raise a refresh event and write their key through save. An action that touches
 * several keys opens a SettingsGroup around the smaller setters, so their writes are committed
 * together. Music and sound changes stay in memory until saveMusic, and expired free props stay
 * listed until refreshTimeLimitProp runs.
 */
#include "progress/GameData.h"

#include "engine/GameClock.h"
#include "engine/HostCalls.h"
#include "engine/Settings.h"
#include "engine/base/Log.h"
#include "progress/GameDataHooks.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/SavedEncoding.h"
#include "progress/StoredNumbers.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "quillCore/Math.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"

#include <memory>

namespace {

const char* const kHostClass = "com/android/client/Hearth";
// JNI signature: one string argument, boolean result. It has to match the host method exactly, or
// the lookup fails.
const char* const kTagQuery = "(Ljava/lang/String;)Z";

// Ads after a level and at a level's start only begin past this level.
constexpr int kAdFreeLevels = 15;
constexpr int kPayerLevelsPerAd = 4; // a paying player sees an ad after more than this many levels

// The static lives inside the function, so it is built on first use and does not depend on the
// initialisation order of other files.
std::unique_ptr<GameData>& slot() {
    static std::unique_ptr<GameData> instance;
    return instance;
}

engine::Settings* store() { return engine::Settings::getInstance(); }

int now() { return TimeSystem::getInstance()->getCurrentTime(); }

bool hostQuery(const char* method, const std::string& tag) {
    return engine::HostCalls::getInstance()->callBool(kHostClass, method, kTagQuery, {tag});
}

} // namespace

// The stock has its six slots from construction on, so getProp and setProp can index it even
// before load has run.
GameData::GameData() : _props(kPropKinds, 0) {}

GameData* GameData::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new GameData());
    return s.get();
}

// The next getInstance builds a new object with default values; load has to run again before it
// reflects the store.
void GameData::destroyInstance() { slot().reset(); }

void GameData::raise(const char* event) { qc::UIManager::getInstance()->callUIRefreshFunctionsWithName(event); }

// ---------------------------------------------------------------- load and save

void GameData::load() {
    auto* s = store();
    // Only logged: loading goes on, and each read below supplies its own default when the key is
    // absent.
    if (s->isVolatile())
        engine::logAt(engine::LogLevel::Warn, "GameData: settings store %s unavailable, playing on defaults",
                      s->path().c_str());

    const std::vector<int> counts = SavedEncoding::decodeIntList(s->getStringForKey("BoosterCount", ""));
    _props.assign(kPropKinds, 0);
    // Both bounds matter: a stored list of four fills slots 0 to 3 and leaves 4 and 5 at zero,
    // while entries past the sixth are ignored.
    for (size_t i = 0; i < counts.size() && i < _props.size(); ++i) _props[i] = counts[i];

    loadTimeLimitProp();

    _gold = s->getIntegerForKey("Gold", 0);
    _pointStarNum = static_cast<int8_t>(s->getIntegerForKey("PointStarNum", 0));
    _isNewPlayer = s->getBoolForKey("IsNewPlayer", true);
    _isDisplayRateForm = s->getBoolForKey("IsDisplayRateForm", true);

    _music = s->getBoolForKey("Music", true);
    _sound = s->getBoolForKey("Sound", true);
    // The hook is tested before the call because invoking an empty std::function throws. Passing
    // the stored value on here makes the sound manager start with the saved switch.
    if (GameDataHooks::setMusicCanPlay()) GameDataHooks::setMusicCanPlay()(_music);
    if (GameDataHooks::setSoundCanPlay()) GameDataHooks::setSoundCanPlay()(_sound);

    _newVerGift = SavedEncoding::decodeFlagMap(s->getStringForKey("NewVerGiftGet", ""));
    // Registered unclaimed in memory only; the first claim writes it.
    if (_newVerGift.find(_curVersion) == _newVerGift.end()) _newVerGift[_curVersion] = false;

    _popDoubleFormCountDay = s->getIntegerForKey("PopDoubleFormCountDay", kDoubleOffersPerDay);
    _popDoubleFormLastTime = s->getIntegerForKey("PopDoubleFormLastTime", 0);
    _playLevelCount = s->getIntegerForKey("PlayLevelCount", 0);

    runDailyReset();
}

// Once per local calendar day, at start-up only: a process that runs across midnight keeps the
// old day's state until it is started again. The whole reset is one commit, marker included, so
// a start killed half-way through it runs it again in full.
void GameData::runDailyReset() {
    engine::SettingsGroup group;
    auto* s = store();
    // The date is part of the key, so a new day finds no marker and reads false. A clock set back
    // to a day already marked does not run the reset again.
    const std::string marker = SavedEncoding::todayKey("%dY_%dM_%dD_everyDay");
    if (s->getBoolForKey(marker, false)) return;

    s->setBoolForKey("FirstLockScreen", true); // read by the host application, never by the game

    auto* second = qc::SingletonT<NewGameData>::getInstance();
    second->resetTaskData();
    second->resetPopGiftEnable();

    // "S_SDGFormPopEnableByEveryDay", "..._CountDownTime", "S_SDGBTNSTARTTIMESTAMP" = -1 and the
    // cancelled-plan check on "S_MAKESURECANCELPLAN".
    SuperDiscountGiftConfig::getInstance()->resetByNewDay();

    _popDoubleFormCountDay = kDoubleOffersPerDay;
    _popDoubleFormLastTime = 0;
    s->setIntegerForKey("PopDoubleFormCountDay", _popDoubleFormCountDay);
    s->setIntegerForKey("PopDoubleFormLastTime", _popDoubleFormLastTime);

    s->setBoolForKey(marker, true);
    // Stays false when the marker was already there, so it tells a start that reset the day from a
    // later start on the same day.
    _didDailyReset = true;
}

void GameData::save(GameDataSaveType type) {
    engine::SettingsGroup group;
    auto* s = store();
    switch (type) {
    // saveAll calls back into save with single groups and never with All, so the recursion ends
    // there.
    case GameDataSaveType::All: saveAll(); break;
    case GameDataSaveType::Gold: s->setIntegerForKey("Gold", _gold); break;
    case GameDataSaveType::Props: s->setStringForKey("BoosterCount", SavedEncoding::encodeIntList(_props)); break;
    case GameDataSaveType::Rating:
        s->setIntegerForKey("PointStarNum", _pointStarNum);
        s->setBoolForKey("IsDisplayRateForm", _isDisplayRateForm);
        break;
    case GameDataSaveType::NewPlayer: s->setBoolForKey("IsNewPlayer", _isNewPlayer); break;
    case GameDataSaveType::NewVersionGift:
        s->setStringForKey("NewVerGiftGet", SavedEncoding::encodeFlagMap(_newVerGift));
        break;
    }
}

// Every key of this class, in the order load reads them.
void GameData::saveAll() {
    engine::SettingsGroup group;
    auto* s = store();
    save(GameDataSaveType::Props);
    // The free props have no GameDataSaveType of their own; save writes them only by way of All.
    saveTimeLimitProp();
    save(GameDataSaveType::Gold);
    save(GameDataSaveType::Rating);
    save(GameDataSaveType::NewPlayer);
    // Takes the switches from the sound hooks first, so a change made in the sound manager is
    // written too, not the older copies held here.
    saveMusic();
    save(GameDataSaveType::NewVersionGift);
    s->setIntegerForKey("PopDoubleFormCountDay", _popDoubleFormCountDay);
    s->setIntegerForKey("PopDoubleFormLastTime", _popDoubleFormLastTime);
    s->setIntegerForKey("PlayLevelCount", _playLevelCount);
}

// ---------------------------------------------------------------- props and coins

int GameData::getProp(GamePropsType type) const {
    const int t = static_cast<int>(type);
    // Kinds outside 0..5, such as PropNone, answer 0 instead of indexing past the stock.
    return isStockKind(t) ? _props[t] : 0;
}

void GameData::setProp(GamePropsType type, int count) {
    const int t = static_cast<int>(type);
    if (isStockKind(t)) _props[t] = count;
    // The count is already in memory at this point, so a form that calls getProp while refreshing
    // sees the new value.
    raise("updatePropsUI");
    save(GameDataSaveType::Props);
}

void GameData::setGold(int gold) {
    _gold = gold;
    raise("updateCoinUI");
    save(GameDataSaveType::Gold);
}

// Adds count to what the player has, unlike setGold and setProp, which replace it. Coins leave
// early because they live in _gold and have no slot in _props.
void GameData::setItem(ItemType item, int count) {
    engine::SettingsGroup group;
    const int value = static_cast<int>(item);
    if (item == ItemType::Coins) {
        // Through setGold (which raises once), then the coin event again as the grant's own notice.
        setGold(StoredNumbers::add(_gold, count));
        save(GameDataSaveType::Gold);
        raise("updateCoinUI");
        return;
    }
    // Item k is prop k - 1; item 4 (prop slot 3) and unknown items change no count.
    if (isKeptItem(item) && item != ItemType::Coins) _props[value - 1] = StoredNumbers::add(_props[value - 1], count);
    save(GameDataSaveType::Props);
    raise("updatePropsUI");
}

bool GameData::isKeptItem(ItemType item) {
    const int value = static_cast<int>(item);
    // The upper bound is inclusive because items are numbered one above their slot: item 6 is slot
    // 5, the last one.
    return value >= 0 && value <= kPropKinds && item != ItemType::PropItem4;
}

void GameData::buyGift(int coins, int prop0, int prop1, int prop2, int prop4, int prop5) {
    // One player action, one commit: a kill keeps all of these writes or none.
    engine::SettingsGroup group;
    // The setters replace values, so each line adds to the current one: with 200 coins and a gift
    // of 500, setGold receives 700.
    setGold(StoredNumbers::add(_gold, coins));
    setProp(PropSingleHammer, StoredNumbers::add(getProp(PropSingleHammer), prop0));
    setProp(PropCrossHammer, StoredNumbers::add(getProp(PropCrossHammer), prop1));
    setProp(PropColorHammer, StoredNumbers::add(getProp(PropColorHammer), prop2));
    setProp(PropRefresh, StoredNumbers::add(getProp(PropRefresh), prop4));
    setProp(PropExchange, StoredNumbers::add(getProp(PropExchange), prop5));
}

bool GameData::buyProp(GamePropsType type, int price, int count) {
    // One player action, one commit: a kill keeps all of these writes or none.
    engine::SettingsGroup group;
    const int t = static_cast<int>(type);
    // Everything is checked before any coin is taken, so a refusal changes nothing. A price equal
    // to the coins held is accepted and leaves 0. The kind is checked here because setProp would
    // ignore a bad one after the coins had gone.
    if (_gold < price || t > 5 || t < 0) return false;
    // The price is widened before the sign is turned, since negating the lowest int would
    // overflow. With 500 coins, price 300, stock 1 and count 2, the player ends with 200 coins and
    // stock 3.
    setGold(StoredNumbers::add(_gold, -static_cast<int64_t>(price)));
    setProp(type, StoredNumbers::add(getProp(type), count));
    return true;
}

// ---------------------------------------------------------------- time-limited props

void GameData::setTimeLimitItem(GamePropsType type, int count) {
    // Runs before the new copies are appended, so the expired ones at the front are gone by the
    // time the list is saved.
    refreshTimeLimitProp();
    const int t = static_cast<int>(type);
    if (t == PropNone || !isStockKind(t)) return;
    const int grantTime = now(); // one time for every copy of this grant
    // New times go to the back, which keeps the list oldest first as long as the clock moves
    // forward. A count of zero or less adds nothing.
    for (int i = 0; i < count; ++i) setTimeLimitPropByType(type, grantTime);
    saveTimeLimitProp();
    raise("updatePropsUI");
}

void GameData::setTimeLimitPropByType(GamePropsType type, int grantTime) {
    const int t = static_cast<int>(type);
    if (!isStockKind(t)) return;
    _timeLimitProps[t].push_back(grantTime);
}

std::vector<int> GameData::getTimeLimitPropByType(GamePropsType type) const {
    auto it = _timeLimitProps.find(static_cast<int>(type));
    return it == _timeLimitProps.end() ? std::vector<int>() : it->second;
}

// Spends the copy nearest to expiry, the front of the list. Age is not checked here: the list is
// as the last refreshTimeLimitProp left it.
bool GameData::useTimeLimitPropByType(GamePropsType type) {
    auto it = _timeLimitProps.find(static_cast<int>(type));
    if (it == _timeLimitProps.end() || it->second.empty()) return false;
    it->second.erase(it->second.begin());
    raise("updatePropsUI");
    saveTimeLimitProp();
    return true;
}

// Compares now with each entry of the list as it was when the pass began and drops the oldest
// live entry for every expired one, so a list kept oldest first loses exactly its expired copies.
// The ages are worked out as stored times (TimeSystem), so copies granted before 2038 still expire
// after it, and a damaged time cannot overflow.
void GameData::refreshTimeLimitProp() {
    for (auto& entry : _timeLimitProps) {
        auto& live = entry.second;
        // The loop walks a copy because erasing from live would invalidate the iterators of a loop
        // over it.
        const std::vector<int> snapshot = live;
        for (int granted : snapshot) {
            // A copy expires at exactly 21600 seconds. With ages 21900, 17000 and 2000, one entry
            // is over the limit, so one is taken from the front and the two younger copies remain.
            if (TimeSystem::secondsSince(granted) > kTimeLimitSeconds - 1 && !live.empty())
                live.erase(live.begin());
        }
    }
}

void GameData::loadTimeLimitProp() {
    // The limits 0 and 5 are the stock kinds, the same range isStockKind accepts.
    _timeLimitProps = SavedEncoding::decodeTimeMap(store()->getStringForKey("TimeLimitBooster", ""), 0, kPropKinds - 1);
    // Drops expired copies in memory only; they leave the store at the next saveTimeLimitProp.
    refreshTimeLimitProp();
}

void GameData::saveTimeLimitProp() {
    store()->setStringForKey("TimeLimitBooster", SavedEncoding::encodeTimeMap(_timeLimitProps));
}

// ---------------------------------------------------------------- switches

bool GameData::isMusicOn() const {
    return GameDataHooks::isMusicCanPlay() ? GameDataHooks::isMusicCanPlay()() : _music;
}

bool GameData::isSoundOn() const {
    return GameDataHooks::isSoundCanPlay() ? GameDataHooks::isSoundCanPlay()() : _sound;
}

// Does not write the store; saveMusic does that. While the isMusicCanPlay hook is filled, its
// answer replaces this copy on saving.
void GameData::setMusicOn(bool on) {
    _music = on;
    if (GameDataHooks::setMusicCanPlay()) GameDataHooks::setMusicCanPlay()(on);
}

void GameData::setSoundOn(bool on) {
    _sound = on;
    if (GameDataHooks::setSoundCanPlay()) GameDataHooks::setSoundCanPlay()(on);
}

void GameData::saveMusic() {
    engine::SettingsGroup group;
    _music = isMusicOn();
    _sound = isSoundOn();
    store()->setBoolForKey("Music", _music);
    store()->setBoolForKey("Sound", _sound);
}

void GameData::setNewPlayer(bool isNew) {
    _isNewPlayer = isNew;
    save(GameDataSaveType::NewPlayer);
}

void GameData::setPointStarNum(int stars) {
    // Kept in eight bits, so the value has to fit in -128..127.
    _pointStarNum = static_cast<int8_t>(stars);
    save(GameDataSaveType::Rating);
}

void GameData::setDisplayRateForm(bool display) {
    _isDisplayRateForm = display;
    save(GameDataSaveType::Rating);
}

void GameData::setRating(int stars, bool display) {
    _pointStarNum = static_cast<int8_t>(stars);
    _isDisplayRateForm = display;
    save(GameDataSaveType::Rating);
}

// ---------------------------------------------------------------- new-version gifts

bool GameData::isNewVerGiftGet(const std::string& version) const {
    auto it = _newVerGift.find(version);
    // An unknown version answers false just like an unclaimed one; hasNewVerGift tells them apart.
    // find is used because operator[] would register the version.
    return it != _newVerGift.end() && it->second;
}

void GameData::setNewVerGiftGet(const std::string& version, bool claimed) {
    _newVerGift[version] = claimed;
    save(GameDataSaveType::NewVersionGift);
}

void GameData::disposeNewPlayerFirstStart() {
    engine::SettingsGroup group;
    // Slot 3 is left out because no prop uses it. Counts are set to 1, not raised by 1, so a
    // second run gives the same stock.
    for (int t : {0, 1, 2, 4, 5}) _props[t] = 1;
    _newVerGift[_curVersion] = true;
    _isNewPlayer = false;
    save(GameDataSaveType::Props);
    save(GameDataSaveType::NewPlayer);
    save(GameDataSaveType::NewVersionGift);
}

// ---------------------------------------------------------------- pacing

void GameData::addPlayLevelCount() {
    _playLevelCount = StoredNumbers::add(_playLevelCount, 1);
    store()->setIntegerForKey("PlayLevelCount", _playLevelCount);
}

void GameData::clerPlayLevelCount() {
    _playLevelCount = 0;
    store()->setIntegerForKey("PlayLevelCount", _playLevelCount);
}

bool GameData::isPopDoubleFormEnable() const {
    // The spacing must be exceeded, so the next offer is possible from 120 seconds on. A last time
    // of 0 lies far in the past and holds nothing back.
    return _popDoubleFormCountDay > 0 && TimeSystem::secondsSince(_popDoubleFormLastTime) > kDoubleOfferSpacing;
}

void GameData::disposeDataByPopDoubleFormEnd() {
    engine::SettingsGroup group;
    auto* s = store();
    // Uses up one of the day's five offers and restarts the spacing; after the fifth,
    // isPopDoubleFormEnable stays false until the daily reset refills the count.
    _popDoubleFormCountDay = StoredNumbers::add(_popDoubleFormCountDay, -1);
    s->setIntegerForKey("PopDoubleFormCountDay", _popDoubleFormCountDay);
    _popDoubleFormLastTime = now();
    s->setIntegerForKey("PopDoubleFormLastTime", _popDoubleFormLastTime);
}

void GameData::showFullAd(const std::string& tag) {
    if (GameDataHooks::showFullAd()) {
        GameDataHooks::showFullAd()(tag);
        return;
    }
    engine::HostCalls::getInstance()->callVoid(kHostClass, "showFullAd", "(Ljava/lang/String;)V", {tag});
}

// Tries three placements in order and shows at most one: the full ad, then the rewarded video,
// then the second full ad. Nothing happens when the host has none of them.
void GameData::popAD() {
    if (LevelManager::getInstance()->getCurLevel() <= kAdFreeLevels) return;
    auto* classify = qc::SingletonT<PlayerClassify>::getInstance();
    // Only paying players are paced by the level counter.
    if (classify->isPlayerHaveAnyPayScusessHistory()) {
        // A count of 4 still returns and 5 goes on. The counter starts over before the host is
        // asked, so the turn is used up even when no ad is ready.
        if (_playLevelCount <= kPayerLevelsPerAd) return;
        clerPlayLevelCount();
    }
    if (hostQuery("hasFull", "passlevel")) {
        showFullAd("passlevel");
    } else if (hostQuery("hasRewardAd", "passvideo")) {
        if (GameDataHooks::clearRewardAdCallback()) GameDataHooks::clearRewardAdCallback()();
        // Microseconds to milliseconds. Only the video branch sets this, so full-screen ads leave
        // getADStartTime unchanged.
        _adStartTimeMs = engine::GameClock::nowMicros() / 1000;
        engine::HostCalls::getInstance()->callVoid(kHostClass, "showRewardAd", "(Ljava/lang/String;I)V",
                                                   {std::string("passvideo"), -1});
        classify->StartCheckEventByType(ClassifyEventPassVideoShow, -1);
    } else if (hostQuery("hasFull", "passlevel1")) {
        showFullAd("passlevel1");
    }
}

void GameData::popStartAD() {
    // Tests the maximum level where popAD tests the current one: with a maximum of 20 and a
    // current level of 3, this goes on while popAD stops.
    if (LevelManager::getInstance()->getCurMaxLevel() <= kAdFreeLevels) return;
    if (Math::random(0, 10) <= 6) showFullAd("start"); // seven chances in ten
}

bool GameData::isPopNativeADEnable() const {
    // The level is tested first, so the host is not asked at all up to level 15.
    return LevelManager::getInstance()->getCurLevel() > kAdFreeLevels && hostQuery("hasNative", "native");
}
