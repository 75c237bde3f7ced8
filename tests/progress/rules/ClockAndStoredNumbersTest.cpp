// The clock past 2038-01-19 03:14:08 UTC, when a stored time no longer fits a positive 32-bit
// integer, and stored numbers at the ends of the integer range: timers keep working across the
// wrap and nothing overflows (the sanitizer build turns an overflow into a failure).
#include "RulesFixture.h"

#include "engine/Settings.h"
#include "progress/EveryDaySignInConfig.h"
#include "progress/GameData.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "quillCore/SingletonT.h"

#include <climits>

namespace {

engine::Settings* store() {
    return engine::Settings::getInstance();
}
LifeManager* lives() {
    return qc::SingletonT<LifeManager>::getInstance();
}
PlayerClassify* classify() {
    return qc::SingletonT<PlayerClassify>::getInstance();
}

const int64_t kWrap = 2147483648LL; // 2038-01-19 03:14:08 UTC

} // namespace

TEST_F(RulesTest, StoredTimesAreTheClocksLow32BitsAndReadBackAcrossTheWrap) {
    setNow(kWrap + 100);
    EXPECT_EQ(TimeSystem::getInstance()->getCurrentTime(), INT_MIN + 100);
    EXPECT_EQ(TimeSystem::fromStored(INT_MAX), kWrap - 1);
    EXPECT_EQ(TimeSystem::secondsSince(INT_MAX), 101);
    EXPECT_EQ(TimeSystem::secondsSince(TimeSystem::toStored(kWrap + 3700)), -3600);
    // The never-marks stay long past.
    EXPECT_EQ(TimeSystem::secondsSince(0), kWrap + 100);
    EXPECT_EQ(TimeSystem::secondsSince(-1), kWrap + 101);
}

// A fresh player on a clock past 2038: every "never" time reads as long ago, so the offers and the
// free-video life are there from the start.
TEST_F(RulesTest, FreshPlayerAfter2038GetsOffersAndTheFreeVideoLife) {
    setNow(at(2040, 6, 1, 12));
    restart();
    EXPECT_TRUE(lives()->isEnableReplyLifeByFreeAD());
    EXPECT_TRUE(GameData::getInstance()->isPopDoubleFormEnable());
    EXPECT_TRUE(NewGameData::getInstance()->getPopGiftEnable(PAY_SUPER_PROPS_GIFT));
    lives()->rewardLifeByVideo();
    EXPECT_FALSE(lives()->isEnableReplyLifeByFreeAD());
    advance(43200);
    EXPECT_TRUE(lives()->isEnableReplyLifeByFreeAD());
}

// Timers started just before the wrap and looked at after it.
TEST_F(RulesTest, TimersStartedBeforeTheWrapRunOnAfterIt) {
    setNow(kWrap - 600);
    restart();
    GameData::getInstance()->setTimeLimitItem(PropCrossHammer, 1);
    lives()->minusLife(2);
    tickLives(); // the refill starts 10 minutes before the wrap
    EXPECT_GT(lives()->getRefreshLifeTimeStamp(LifeReplyNormal), 0);

    advance(1800 + 60);
    tickLives();
    EXPECT_EQ(lives()->getLifeNum(), 4);
    EXPECT_EQ(TimeSystem::fromStored(store()->getIntegerForKey("RefreshLifeTimeStamp", 0)), kWrap - 600 + 1800)
        << "the refill start moved by one interval across the wrap";
    tickLives();
    EXPECT_EQ(lives()->getTimeStr(), "29:00");

    setNow(kWrap - 600 + 21599);
    GameData::getInstance()->refreshTimeLimitProp();
    EXPECT_EQ(GameData::getInstance()->getTimeLimitPropByType(PropCrossHammer).size(), 1u);
    EXPECT_EQ(NewGameData::getInstance()->transFormTime(GameData::getInstance()->getTimeLimitPropByType(PropCrossHammer)[0]), "00:01");
    advance(1);
    GameData::getInstance()->refreshTimeLimitProp();
    EXPECT_TRUE(GameData::getInstance()->getTimeLimitPropByType(PropCrossHammer).empty()) << "a copy must expire";
}

TEST_F(RulesTest, SuperDiscountPlanAfter2038StartsShowsItsButtonAndEnds) {
    setNow(at(2039, 3, 1, 22, 10));
    restart();
    auto* offer = SuperDiscountGiftConfig::getInstance();
    advance(604800);
    ASSERT_TRUE(offer->isPopSuperDiscountForm());
    EXPECT_TRUE(offer->isPlanRunning());
    EXPECT_EQ(TimeSystem::fromStored(offer->getPlanEndTimeStamp()), at(2039, 3, 11, 0, 10));
    offer->onSuperDiscountFormShown();
    offer->updateSDGBtnState();
    EXPECT_TRUE(offer->isBtnDisplayEnable());
    EXPECT_EQ(offer->getBtnCountDownStr(), "60:00");
    advance(1800);
    offer->updateSDGBtnState();
    EXPECT_EQ(offer->getBtnCountDownStr(), "30:00") << "a start stored negative is still a start";
    setNow(at(2039, 3, 11, 0, 11));
    offer->updateSDGBtnState();
    EXPECT_FALSE(offer->isPlanRunning());
}

TEST_F(RulesTest, ClassificationWindowsAfter2038) {
    setNow(kWrap - 3600);
    restart();
    for (int i = 0; i < 29; ++i)
        classify()->StartCheckEventByType(ClassifyEventUseProp, -1);
    setNow(kWrap - 3600 + 604800);
    classify()->StartCheckEventByType(ClassifyEventUseProp, -1);
    EXPECT_EQ(store()->getIntegerForKey("Use30Props7Day", -1), 1);
    EXPECT_EQ(classify()->getCurTimeTillLastPay(), 604800);
    EXPECT_EQ(classify()->getTotalDaysTillFirstSiginIn(), 8);
}

// Stored values at the ends of the range: counters hold at the top instead of wrapping, day and
// time differences are taken in 64 bits and clamped.
TEST_F(RulesTest, ExtremeStoredValuesNeitherOverflowNorWrap) {
    restart();
    store()->setIntegerForKey("LastEnterGameDaysTimeStamp", INT_MIN);
    store()->setIntegerForKey("S_OPENGAMECOUNTTOTAL", INT_MAX);
    store()->setIntegerForKey("S_OPENGAMECOUNT_1DAY", INT_MAX);
    store()->setIntegerForKey("S_OPENGAMECOUNT_3DAY", INT_MAX);
    store()->setIntegerForKey("S_OPENGAMECOUNT_3DAY_Timestamp", INT_MIN);
    store()->setIntegerForKey("S_CLICKVIDEOCOUNT_3DAY", INT_MAX);
    store()->setIntegerForKey("S_USEPROPCOUNT_7DAY", INT_MAX);
    store()->setIntegerForKey("S_USEPROPCOUNT_7DAY_TIMESTAMP", INT_MAX);
    store()->setIntegerForKey("S_POPMORE5FORMCOUNTTOTAL", INT_MAX);
    store()->setIntegerForKey("S_lastAnyPaySuccessTimestamp", INT_MIN);
    store()->setIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_SECONDS", INT_MIN);
    store()->setIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_HOURS", INT_MIN);
    store()->setIntegerForKey("NLife", INT_MAX);
    store()->setIntegerForKey("Gold", INT_MAX);
    store()->setStringForKey("BoosterCount", "2147483647,-2147483648,0,0,0,0,");
    store()->setIntegerForKey("PlayLevelCount", INT_MAX);
    store()->setIntegerForKey("PopDoubleFormCountDay", INT_MIN);
    store()->setIntegerForKey("PopDoubleFormLastTime", INT_MIN);
    store()->setIntegerForKey("S_CurDebrisCount", INT_MAX);
    store()->setIntegerForKey("RefreshLifeTimeUnlimitedStamp", INT_MIN);
    store()->setIntegerForKey("GetLifeByFreeADTimeStamp", INT_MAX);
    store()->setIntegerForKey("LastSignInDay", INT_MIN);
    store()->setIntegerForKey("LastSignInDayByWeek", INT_MIN);
    store()->setIntegerForKey("LastSignInDayNumber", INT_MIN);
    store()->setIntegerForKey("PlayerSignInState", INT_MAX);
    advance(86400); // a new day, so the daily steps run on the damaged values
    restart();

    EXPECT_EQ(classify()->getDaysSinceLastVisit(), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("S_OPENGAMECOUNTTOTAL", 0), INT_MAX);
    classify()->StartCheckEventByType(ClassifyEventClickVideo, -1);
    classify()->StartCheckEventByType(ClassifyEventUseProp, -1);
    classify()->StartCheckEventByType(ClassifyEventPaySuccess, 14);
    classify()->addPopMore5FormCountTotal();
    EXPECT_EQ(store()->getIntegerForKey("S_POPMORE5FORMCOUNTTOTAL", 0), INT_MAX);
    EXPECT_GE(classify()->getTotalDaysTillFirstSiginIn(), 1);
    EXPECT_EQ(store()->getIntegerForKey("PaySuperDiscountGift", -1), 1);

    auto* game = GameData::getInstance();
    game->setItem(ItemType::Coins, 10);
    EXPECT_EQ(game->getGold(), INT_MAX);
    game->setItem(ItemType::PropItem1, 10);
    EXPECT_EQ(game->getProp(PropSingleHammer), INT_MAX);
    game->buyGift(1, 1, -1, 0, 0, 0);
    EXPECT_EQ(game->getProp(PropCrossHammer), INT_MIN);
    EXPECT_TRUE(game->buyProp(PropColorHammer, -5, 1)) << "a negative price from a bad table adds, held at the top";
    EXPECT_EQ(game->getGold(), INT_MAX);
    game->addPlayLevelCount();
    EXPECT_EQ(game->getPlayLevelCount(), INT_MAX);
    game->disposeDataByPopDoubleFormEnd();
    EXPECT_EQ(game->getPopDoubleFormCountDay(), 4) << "the day's reset set it back to 5";

    lives()->addLife(1, false);
    EXPECT_EQ(lives()->getLifeNum(), INT_MAX);
    EXPECT_FALSE(lives()->isEnableReplyLifeByFreeAD()); // INT_MAX is in 2038, ahead of now
    // A damaged time reads as the moment within 68 years of now with its low bits: INT_MIN is
    // the wrap itself, ahead of a 2026 clock.
    EXPECT_EQ(lives()->getHowLongTimeLastTimeStamp(LifeReplyUnlimited), now() - kWrap);
    NewGameData::getInstance()->addNewDebris();
    EXPECT_EQ(NewGameData::getInstance()->getCurDebrisCount(), INT_MAX);

    EXPECT_TRUE(EveryDaySignInConfig::getInstance()->load());
    EXPECT_EQ(EveryDaySignInConfig::getInstance()->getSignInState(), 0);
}
