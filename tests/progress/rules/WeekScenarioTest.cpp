// A week of simulated days played through the managers' own operations, the clock moved between
// them; the saved keys at the end are the ones the rules predict.
#include "RulesFixture.h"

#include "engine/Settings.h"
#include "progress/EveryDaySignInConfig.h"
#include "progress/GameData.h"
#include "progress/GuideManager.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "progress/TimeSystem.h"
#include "quillCore/SingletonT.h"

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
NewGameData* newData() {
    return qc::SingletonT<NewGameData>::getInstance();
}

// Turns player actions into calls on the live managers, so that the test reads as a diary. The
// singletons are looked up on each use because restart() destroys them.
class Week : public RulesTest {
protected:
    void SetUp() override {
        // The base set-up must come first: it resets the singletons and creates the directory that
        // the tables and the store rely on.
        RulesTest::SetUp();
        GameDataFile file = chapterTables({20, 30, 40}, 40, {3});
        file.table(2, {1, 2, 2, 0, 1});
        file.row(2, {1, std::make_pair(10, 0), std::make_pair(10, 1), "swap", 0});
        useGameData(file);
    }

    // The main menu's sign-in rule: never on the first calendar day of play.
    bool signInOffered() {
        if (classify()->getTotalDaysTillFirstSiginIn() == 1)
            return false;
        // load() records the sign-in as well as checking it: on Tuesday a second call returns
        // false. Call this helper once per simulated day.
        return EveryDaySignInConfig::getInstance()->load();
    }
    // Takes the life and then runs one lives tick, so the lives manager has reacted to the loss
    // before the level ends.
    void start(int level) {
        LevelManager::getInstance()->setCurLevel(level);
        lives()->minusLife(1);
        tickLives();
    }
    void win(int level, int stars, int score) {
        start(level);
        // With unlimited lives a start costs nothing, as Saturday's loss shows by leaving five, so
        // there is nothing to refund.
        if (!lives()->isUnLimitLifeType())
            lives()->addLife(1, false); // the win form's refund
        newData()->setCurSelectChapterType(ChapterType(0));
        // Takes no level number: the result goes to the current level, which start() has set.
        LevelManager::getInstance()->disposeLevelData(stars, score);
        tickLives();
    }
    // There is no refund here, so the life taken by start() stays spent.
    void lose(int level) {
        start(level);
        LevelManager::getInstance()->addLoseCount();
    }
    // The three calls on Monday give 3 * 20 gold, the whole of the 60 expected at the end.
    void freeVideo() {
        auto* game = GameData::getInstance();
        game->setGold(game->getGold() + 20);
        newData()->setLastClickFreeADTime(now());
        newData()->setFreeADLimitNum(newData()->getFreeADLimitNum() - 1);
        classify()->StartCheckEventByType(ClassifyEventClickVideo, -1);
    }
    void purchase(int payId) { classify()->StartCheckEventByType(ClassifyEventPaySuccess, payId); }
};

} // namespace

TEST_F(Week, SavedKeysAfterSevenDays) {
    // Monday 2 March 2026.
    setNow(at(2026, 3, 2, 9));
    restart();
    EXPECT_FALSE(signInOffered());
    GuideManager::getInstance()->save(0);
    win(1, 3, 1000);
    lose(2); // the refill starts at 09:00
    advance(600);
    // Lives go from 4 to 3 at the start and back to 4 with the refund. The refill still counts
    // from 09:00, so 09:30 brings the fifth life.
    win(2, 2, 800);
    for (int i = 0; i < 3; ++i)
        freeVideo();
    setNow(at(2026, 3, 2, 9, 30));
    tickLives();
    EXPECT_EQ(lives()->getLifeNum(), 5);
    tickLives();
    EXPECT_EQ(lives()->getTimeStr(), "FULL");

    // Tuesday: the first sign-in; the frontier debris level; five props.
    setNow(at(2026, 3, 3, 9));
    restart();
    EXPECT_TRUE(signInOffered());
    EXPECT_FALSE(EveryDaySignInConfig::getInstance()->load());
    win(3, 1, 300);
    for (int i = 0; i < 5; ++i)
        classify()->StartCheckEventByType(ClassifyEventUseProp, -1);

    // Wednesday: three starts, a small-gift purchase, a win.
    setNow(at(2026, 3, 4, 9));
    restart();
    EXPECT_TRUE(signInOffered());
    // The starts at 9, 12 and 18 o'clock are the three that earn 3Activation24h; the other days
    // played have one start each.
    setNow(at(2026, 3, 4, 12));
    restart();
    purchase(6);
    setNow(at(2026, 3, 4, 18));
    restart();
    win(4, 3, 900);

    // Thursday: not played. Friday: the streak is broken; two losses start the refill.
    setNow(at(2026, 3, 6, 9));
    restart();
    EXPECT_EQ(classify()->getDaysSinceLastVisit(), 2);
    EXPECT_TRUE(signInOffered());
    // Neither loss is refunded, so five lives become three.
    lose(5);
    lose(5);
    EXPECT_EQ(lives()->getLifeNum(), 3);

    // Saturday: a day away refills everything; unlimited lives for two hours.
    setNow(at(2026, 3, 7, 9));
    restart();
    // A life takes 30 minutes, so the two missing ones need an hour and the 24 hours since Friday
    // are more than enough.
    tickLives();
    EXPECT_EQ(lives()->getLifeNum(), 5);
    EXPECT_TRUE(signInOffered());
    lives()->setUnlimitLifeType(true);
    purchase(13);
    lose(5);
    win(5, 2, 700);
    EXPECT_EQ(lives()->getLifeNum(), 5);
    // Exactly two hours after the switch at 09:00: the limit itself already ends the unlimited
    // mode.
    setNow(at(2026, 3, 7, 11));
    tickLives();
    EXPECT_FALSE(lives()->isUnLimitLifeType());

    // Sunday.
    setNow(at(2026, 3, 8, 9));
    restart();
    EXPECT_TRUE(signInOffered());
    EXPECT_FALSE(SuperDiscountGiftConfig::getInstance()->isPopSuperDiscountForm());
    // The first day counts as 1 and the missed Thursday counts too: 8 - 2 + 1 = 7.
    EXPECT_EQ(classify()->getTotalDaysTillFirstSiginIn(), 7);
    EXPECT_EQ(classify()->getDaysSinceLastVisit(), 1);

    // Several values build up over days. The 8 starts are one each on Monday, Tuesday, Friday,
    // Saturday and Sunday plus three on Wednesday. The three-day start window began again on
    // Friday with a count of 0, so Saturday and Sunday make 2. The video window keeps Monday's
    // stamp and its 3 clicks, as no later click came. The prop window is stamped Monday although
    // the five props were used on Tuesday, so it dates from the first start and not from the first
    // use.
    const int monday9 = static_cast<int>(at(2026, 3, 2, 9));
    struct IntKey {
        const char* key;
        int value;
    } ints[] = {
        {"CurrentLevel", 6},
        {"NLife", 5},
        {"RefreshLifeTimeStamp", 0},
        {"RefreshLifeTimeUnlimitedStamp", static_cast<int>(at(2026, 3, 7, 9))},
        {"PlayerSignInState", 2},
        {"LastSignInDay", 8},
        {"LastSignInDayByWeek", 7},
        {"S_CurDebrisCount", 1},
        {"Gold", 60},
        {"LimitClickFreeBtnNum", 5},
        {"LastClickFreeBtnTime", monday9 + 600},
        {"S_OPENGAMECOUNTTOTAL", 8},
        {"S_OPENGAMECOUNT_1DAY", 1},
        {"S_OPENGAMECOUNT_3DAY", 2},
        {"S_OPENGAMECOUNT_3DAY_Timestamp", static_cast<int>(at(2026, 3, 6, 9))},
        {"S_clickVideoCountEveryDay", 0},
        {"S_CLICKVIDEOCOUNT_3DAY", 3},
        {"S_CLICKVIDEOCOUNT_3DAY_TIMESTAMP", monday9},
        {"S_USEPROPCOUNT_1DAY", 0},
        {"S_USEPROPCOUNT_7DAY", 5},
        {"S_USEPROPCOUNT_7DAY_TIMESTAMP", monday9},
        {"S_lastAnyPaySuccessTimestamp", static_cast<int>(at(2026, 3, 7, 9))},
        {"S_DAYSFIRSTSIGININTIMESTAMP_SECONDS", monday9},
        {"S_DAYSFIRSTSIGININTIMESTAMP_HOURS", 9},
        {"LastEnterGameDaysTimeStamp", TimeSystem::getInstance()->getDays()},
        {"Clickvideo15Level", 1},
        {"Click3videoAverage", 1},
        {"Use5Props1Day", 1},
        {"3Activation24h", 1},
        {"AnyPaid", 1},
        {"10Activation72h", -1},
        {"PaySuperDiscountGift", -1},
        {"Duration15min", -1},
    };
    // The rows expecting -1 hold when the key is absent, which is how a label that was not earned
    // reads.
    for (const auto& k : ints)
        EXPECT_EQ(store()->getIntegerForKey(k.key, -1), k.value) << k.key;

    // The last entry is level 6, opened by the win on level 5 but not yet played.
    EXPECT_EQ(store()->getStringForKey("LevelStars", ""), "3,2,1,3,2,0,");
    EXPECT_EQ(store()->getStringForKey("LevelScore", ""), "1000,800,300,900,700,0,");
    EXPECT_EQ(store()->getStringForKey("TeachRecord", ""), "1,");
    // The defaults here are the opposite of the expected values, so a missing key fails the check
    // too.
    EXPECT_FALSE(store()->getBoolForKey("IsUnlimitedLifeType", true));
    EXPECT_FALSE(store()->getBoolForKey("S_MAKESURECANCELPLAN", true));
    EXPECT_FALSE(store()->getBoolForKey("S_PopSDGFormPlan", true));
    for (int day : {2, 3, 4, 6, 7, 8}) {
        // The stamp counts years from 1900 and months from 0, as struct tm does: 2026 gives 126
        // and March gives 2.
        const std::string stamp = "126Y_2M_" + std::to_string(day) + "D_";
        EXPECT_TRUE(store()->getBoolForKey(stamp + "everyDay", false)) << day;
        EXPECT_TRUE(store()->getBoolForKey(stamp + "playerClassifyDataEvery", false)) << day;
    }
    // There was no start on Thursday the 5th, so no marker was written for it.
    EXPECT_FALSE(store()->hasKey("126Y_2M_5D_everyDay"));
}
