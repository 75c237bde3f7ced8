// The daily forms as a player meets them over a week on the game clock: the sign-in from the main
// menu's queue day by day (a missed day starts the week over), the daily tasks' claim, the lantern
// pieces and their reward, the discount offer's countdown and purchase, the double-reward video.
// Each grant is read back from the settings store; refresh events reach the forms that are open.
#include "StartupFixture.h"

#include "engine/Director.h"
#include "engine/GameClock.h"
#include "engine/HostCalls.h"
#include "engine/Settings.h"
#include "platform/HostMethods.h"
#include "platform/QuillSDK.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "progress/SuperDiscountGiftConfig.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/UIManager.h"
#include "screens/SceneNumbers.h"
#include "quillCore/component/UILabelTTF.h"
#include "screens/UIFormDebrisCollect.h"
#include "screens/UIFormDiscountGift.h"
#include "screens/UIFormDoubleTip.h"

namespace {

// Both constants are in seconds. The clock counts microseconds, hence the factor of 1000000 in
// SetUp() and advance().
constexpr int64_t kDay = 86400;
constexpr int64_t kMondayNoon = 1767614400; // 2026-01-05 12:00 UTC

// Starts the app on a known Monday noon, brings it to the cover and gives the tests a player's
// view of the forms: look an element up by form name and path, read its text, tap it. Time passes
// in two separate ways: advance() moves the clock, while frames.step() lets the forms run and
// react to it.
class DailyFormsTest : public StartupFixture {
protected:
    void SetUp() override {
        // The clock is set before launch(), so start-up already runs at Monday noon and takes no
        // date from the real day.
        engine::GameClock::setFixed(kMondayNoon * 1000000);
        launch();
        // A fatal failure here leaves SetUp() with ui still null; GoogleTest then skips the test
        // body.
        ASSERT_TRUE(runToCover());
        ui = qc::UIManager::getInstance();
        // The reset is called on the class, not on an open form, and is repeated in TearDown(), so
        // a request one test leaves unanswered does not carry over into the next.
        quill::UIFormDiscountGift::resetPendingPurchase();
        // This version's welcome gift is taken already: the menu's queue then holds only the daily
        // forms these tests are about (the gift's own path is the shops' test).
        GameData* data = GameData::getInstance();
        data->setNewVerGiftGet(data->getCurVersion(), true);
    }
    void TearDown() override { quill::UIFormDiscountGift::resetPendingPurchase(); }

    static void advance(int64_t seconds) { engine::GameClock::advance(seconds * 1000000); }
    // An ASSERT in a helper returns from the helper alone: after a failed state change the calling
    // test goes on. The two frames let the new state come up before a test looks at it.
    void toMainMenu() {
        ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::Main, false));
        frames.step(2);
    }
    qc::UIBase* form(const std::string& name) const { return ui->getPopUpFormByName(name); }
    bool isOpen(const std::string& name) const {
        const auto names = ui->getOpenFormNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // For a failure's message: what the player is looking at instead.
    std::string openNames() const {
        std::string all;
        for (const auto& n : ui->getOpenFormNames()) all += n + " ";
        return "open: " + all;
    }
    // Pop-up forms are tried first, then the base layer, so the same call serves both kinds. The
    // result is null when the form is not there.
    qc::UIBase* element(const std::string& formName, const std::string& path) const {
        qc::UIBase* f = form(formName);
        if (!f) f = ui->getBaseLayerForm(formName);
        return f ? f->findElement(path) : nullptr;
    }
    // False for a missing element as well as for a hidden one. Where a test calls
    // element(...)->isVisible() instead, the element has to exist.
    bool shown(const std::string& formName, const std::string& path) const {
        qc::UIBase* e = element(formName, path);
        return e && e->isShownOnScreen();
    }
    // A finger on the control's centre, as a player taps it; fails when it is not on screen.
    void tap(const std::string& formName, const std::string& path) {
        qc::UIBase* e = element(formName, path);
        ASSERT_NE(e, nullptr) << formName << "/" << path;
        ASSERT_TRUE(e->isShownOnScreen()) << formName << "/" << path;
        const engine::Size& size = e->getContentSize();
        // The centre is worked out in the control's own space and then converted: a control of 120
        // by 60 gives the local point (60, 30), wherever its form stands on the screen.
        frames.tap(e->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
    }
    qc::UIBase* popUp(const std::string& name) {
        qc::UIBase* f = ui->popUpFormByName(name, false);
        frames.step(30); // its enter animation
        return f;
    }
    // A missing element or one of another type gives a readable text instead of a null access, so
    // the failed comparison shows what went wrong.
    std::string text(const std::string& formName, const std::string& path) const {
        auto* label = dynamic_cast<qc::UILabelTTF*>(element(formName, path));
        return label ? label->getString() : "(no label)";
    }
    // A key that was not written reads as -1, which cannot equal a balance of zero or more, so a
    // missing save fails the comparison.
    static int storedGold() { return engine::Settings::getInstance()->getIntegerForKey("Gold", -1); }
    static std::string storedProps() { return engine::Settings::getInstance()->getStringForKey("BoosterCount", ""); }
    void closeNotice() {
        ASSERT_TRUE(isOpen("tips_1"));
        tap("tips_1", "bt1");
        frames.step(2);
    }

    // Borrowed from the manager's singleton, not owned; null until SetUp() has reached the cover.
    qc::UIManager* ui = nullptr;
};

// Each round moves the clock, enters the menu, waits for the sign-in to come out of the queue,
// claims it and compares the balances. The card "qiandaoget" is then used to read where the week
// stands.
TEST_F(DailyFormsTest, SignInOverAWeekFromTheMenuQueue) {
    GameData* data = GameData::getInstance();
    toMainMenu();
    frames.step(30);
    EXPECT_FALSE(isOpen("daily_1")) << "no sign-in on the first day of play";

    struct Day {
        int64_t advance; // seconds since the day before
        int step;        // the glowing day cell, counted from 0
        int coins;       // coins the step grants
        int prop0, prop4; // props the step grants (hammer, shuffle)
    };
    // Tue, Wed, Thu, then Saturday after a missed Friday starts over, then Sunday.
    const Day days[] = {{kDay, 0, 50, 0, 0}, {kDay, 1, 0, 1, 0}, {kDay, 2, 100, 0, 1},
                        {2 * kDay, 0, 50, 0, 0}, {kDay, 1, 0, 1, 0}};
    for (const Day& d : days) {
        SCOPED_TRACE(d.step);
        advance(d.advance);
        toMainMenu();
        // The wait has a limit of 120 frames instead of a fixed length, as the form arrives
        // through the menu's queue; if it does not come, the message lists what is open.
        ASSERT_TRUE(frames.stepUntil([this] { return isOpen("daily_1"); }, 120)) << openNames();
        frames.step(30);
        // Day cells are numbered from or11: step 0 is "or11" and step 2 is "or13".
        const std::string today = "or" + std::to_string(d.step + 11);
        EXPECT_TRUE(shown("daily_1", today + "/or6")) << "today's glow";
        // The first day's cell is the one looked at. It has no tick on Tuesday, has one on
        // Wednesday and Thursday, and must have lost it again on Saturday, when the week starts
        // over.
        EXPECT_EQ(shown("daily_1", "or11/or5"), d.step > 0) << "a tick on the days already taken";
        // Balances are read just before the tap, so the checks measure this step's grant and not
        // what earlier days added up to.
        const int gold = data->getGold();
        const int hammers = data->getProp(static_cast<GamePropsType>(0));
        const int shuffles = data->getProp(static_cast<GamePropsType>(4));
        tap("daily_1", "bt1");
        frames.step(2);
        EXPECT_EQ(data->getGold(), gold + d.coins);
        EXPECT_EQ(storedGold(), gold + d.coins) << "saved before the notice shows";
        EXPECT_EQ(data->getProp(static_cast<GamePropsType>(0)), hammers + d.prop0);
        EXPECT_EQ(data->getProp(static_cast<GamePropsType>(4)), shuffles + d.prop4);
        EXPECT_FALSE(isOpen("daily_1"));
        closeNotice();
    }
    // Back on the menu the same day: no second sign-in; the card shows where the week stands.
    toMainMenu();
    frames.step(60);
    EXPECT_FALSE(isOpen("daily_1"));
    popUp("qiandaoget");
    EXPECT_EQ(text("qiandaoget", "tb1"), "Day 2 of 7 taken");
    ui->removePopUpFormByName("qiandaoget");
    frames.step(2);
    advance(3 * kDay); // a gap: the next sign-in starts the week over
    popUp("qiandaoget");
    EXPECT_EQ(text("qiandaoget", "tb1"), "Sign in on your next visit");
    EXPECT_EQ(text("qiandaoget", "tb2"), "x 50") << "day 1's coins";
}

TEST_F(DailyFormsTest, TaskClaimGrantsOnceAndTheMenuDotGoes) {
    NewGameData* tasks = NewGameData::getInstance();
    GameData* data = GameData::getInstance();
    const int need = tasks->getTaskElementCount(DailyTask1);
    // The first half needs a task that is begun but unfinished. With a need of 10 the loop feeds 9
    // pieces and the row reads "9/10"; with a need of 1 it would feed none.
    ASSERT_GT(need, 1);
    // Pieces are fed with the kind the task itself names, so the test does not depend on which
    // kind today's task asks for.
    for (int i = 0; i < need - 1; ++i) tasks->checkTask1ByKind(tasks->getTask1Element());
    toMainMenu();
    frames.step(30);
    EXPECT_FALSE(shown("main_1", "or36"));
    tap("main_1", "tasks");
    frames.step(30);
    ASSERT_TRUE(isOpen("daigoal_1"));
    EXPECT_EQ(text("daigoal_1", "or1/tb2"), std::to_string(need - 1) + "/" + std::to_string(need));
    EXPECT_FALSE(shown("daigoal_1", "or1/bt1")) << "one piece short";
    tap("daigoal_1", "bt2");
    frames.step(2);

    tasks->checkTask1ByKind(tasks->getTask1Element());
    toMainMenu();
    frames.step(30);
    EXPECT_TRUE(shown("main_1", "or36")) << "a reward waits";
    tap("main_1", "tasks");
    frames.step(30);
    ASSERT_TRUE(shown("daigoal_1", "or1/bt1"));
    const int item = tasks->getTaskRewardItem(DailyTask1);
    const int count = tasks->getTaskRewardCount(DailyTask1);
    // Reward item 0 means coins and a higher number means the prop one below it: item 3 is prop 2.
    // The same mapping is used after the claim, so both readings are of the same balance.
    const int before = item == 0 ? data->getGold() : data->getProp(static_cast<GamePropsType>(item - 1));
    tap("daigoal_1", "or1/bt1");
    frames.step(2);
    const int after = item == 0 ? data->getGold() : data->getProp(static_cast<GamePropsType>(item - 1));
    EXPECT_EQ(after, before + count);
    EXPECT_TRUE(tasks->getDailyTaskGet(DailyTask1));
    EXPECT_TRUE(engine::Settings::getInstance()->getBoolForKey("S_DailyTask1Get", false)) << "saved";
    EXPECT_TRUE(isOpen("tips_1"));
    // The claim's refresh reached both open forms: the row shows its tick, the menu loses its dot.
    EXPECT_TRUE(element("daigoal_1", "or1/or5")->isVisible());
    EXPECT_FALSE(element("daigoal_1", "or1/bt1")->isVisible());
    EXPECT_FALSE(element("main_1", "or36")->isVisible());
}

TEST_F(DailyFormsTest, LanternPiecesHintsCompletionAndReward) {
    NewGameData* debris = NewGameData::getInstance();
    GameData* data = GameData::getInstance();
    // Four of the five pieces: the collection must open with nothing to claim, and the fifth is
    // added further down.
    for (int i = 0; i < 4; ++i) debris->addNewDebris();
    // The win form's found-a-piece notice leads to the collection in its place.
    popUp("collect_3");
    EXPECT_EQ(text("collect_3", "tb1"), "Lantern 1: 4/5");
    tap("collect_3", "bt1");
    frames.step(30);
    EXPECT_FALSE(isOpen("collect_3"));
    ASSERT_TRUE(isOpen("collect_1"));
    EXPECT_TRUE(shown("collect_1", "or4"));
    EXPECT_FALSE(shown("collect_1", "or5"));
    EXPECT_FALSE(shown("collect_1", "bt1"));
    EXPECT_TRUE(isOpen("collect_4")) << "the first hint, with a piece held";
    ui->removePopUpFormByName("collect_4");
    ui->removePopUpFormByName("collect_1");
    frames.step(2);

    debris->addNewDebris();
    popUp("collect_1");
    EXPECT_TRUE(shown("collect_1", "or5"));
    EXPECT_TRUE(shown("collect_1", "or6")) << "the lantern's completion, shown once";
    EXPECT_TRUE(isOpen("collect_4")) << "the second hint, at five pieces";
    ui->removePopUpFormByName("collect_4");
    frames.step(2);
    // Read after the fifth piece and before the claim, so the 500 coins can come from the claim
    // alone.
    const int gold = data->getGold();
    tap("collect_1", "bt1");
    frames.step(30);
    ASSERT_TRUE(isOpen("collect_2"));
    tap("collect_2", "bt1");
    frames.step(2);
    EXPECT_EQ(data->getGold(), gold + 500) << "the first lantern's coins";
    EXPECT_EQ(storedGold(), gold + 500);
    EXPECT_TRUE(debris->isGetAllDebris_1Reward());
    EXPECT_FALSE(isOpen("collect_2"));
    EXPECT_TRUE(isOpen("tips_1"));
    // The open collection heard the refresh: the second lantern, nothing to claim.
    EXPECT_FALSE(element("collect_1", "bt1")->isVisible());
    EXPECT_FALSE(element("collect_1", "or1")->isVisible());
    closeNotice();
    ui->removePopUpFormByName("collect_1");
    frames.step(2);
    popUp("collect_1");
    EXPECT_FALSE(shown("collect_1", "or6"));
    EXPECT_FALSE(isOpen("collect_4")) << "both hints done";
}

// Checks two calculations directly, with no form opened: how a total of pieces maps to a lantern,
// and how seconds become the countdown's text.
TEST_F(DailyFormsTest, DebrisViewAndOfferTimeText) {
    // The first three fields go in: pieces found over both lanterns, and whether each lantern's
    // reward was taken. The last three are expected: the lantern shown, its pieces, and the
    // lantern whose reward can be claimed, or 0.
    struct Case {
        int collected;
        bool set1, set2;
        int set, pieces, claimable;
    };
    // With 7 pieces and no reward taken, lantern 1 shows 5, its limit, and can be claimed. Once it
    // is claimed, the same 7 shows lantern 2 with 7 - 5 = 2. With 12 pieces and both rewards
    // taken, lantern 2 stays at 5 and nothing is left to claim.
    const Case cases[] = {{0, false, false, 1, 0, 0}, {4, false, false, 1, 4, 0}, {7, false, false, 1, 5, 1},
                          {7, true, false, 2, 2, 0},  {5, true, false, 2, 0, 0},  {10, true, false, 2, 5, 2},
                          {12, true, true, 2, 5, 0}};
    for (const Case& c : cases) {
        const auto v = quill::UIFormDebrisCollect::viewFor(c.collected, c.set1, c.set2);
        EXPECT_EQ(v.set, c.set) << c.collected;
        EXPECT_EQ(v.pieces, c.pieces) << c.collected;
        EXPECT_EQ(v.claimable, c.claimable) << c.collected;
    }
    // Hours are not folded into days: 216000 seconds stay 60 hours. Zero gives an empty text, not
    // "00:00:00".
    EXPECT_EQ(quill::UIFormDiscountGift::timeLeftText(60 * 3600), "60:00:00");
    EXPECT_EQ(quill::UIFormDiscountGift::timeLeftText(61), "00:01:01");
    EXPECT_EQ(quill::UIFormDiscountGift::timeLeftText(0), "");
}

TEST_F(DailyFormsTest, StarBoxOnTheMenuOpensOnceAndItsNoticeMayOfferTheDouble) {
    auto* host = engine::HostCalls::getInstance();
    // The host reports that a reward video is ready, which the double offer at the end of this
    // test relies on.
    host->registerMethod(HostMethods::kHostClass, HostMethods::kHasRewardAd.name,
                         [](const engine::HostArgs&) { return engine::HostValue{true}; });
    LevelManager* levels = LevelManager::getInstance();
    // Five levels with three stars each make exactly 15, so the box must open at the threshold
    // itself.
    for (int level = 1; level <= 5; ++level) levels->setLevelStarCount(level, 3); // the first box needs 15
    toMainMenu();
    frames.step(30);
    ASSERT_TRUE(shown("main_1", "bt7"));
    GameData* data = GameData::getInstance();
    const int gold = data->getGold();
    const std::string props = storedProps();
    tap("main_1", "bt7");
    frames.step(2);
    // The draw may give a coin or a prop, so either change passes: one more coin, or a different
    // stored prop text.
    EXPECT_TRUE(data->getGold() == gold + 1 || storedProps() != props) << "one unit of the drawn item, saved";
    EXPECT_FALSE(element("main_1", "bt7")->isVisible()) << "the box is opened once";
    // The default is true, so false can come only from a value that was really stored.
    EXPECT_FALSE(engine::Settings::getInstance()->getBoolForKey("getStarRewardTargetCount_0", true));
    closeNotice();
    frames.stepSeconds(2.0);
    EXPECT_TRUE(isOpen("tips_4")) << "a star box's notice allows the double offer";
}

// Adds a running discount plan and a host that takes purchase requests. The host's answer is sent
// by the tests themselves through QuillSDK::onPayResult, which lets them choose its moment, its id
// and its result.
class DiscountOfferTest : public DailyFormsTest {
protected:
    void SetUp() override {
        DailyFormsTest::SetUp();
        engine::HostCalls::getInstance()->registerMethod(HostMethods::kHostClass, HostMethods::kPay.name,
                                                         [this](const engine::HostArgs& args) {
                                                             // The first argument is the purchase id. A missing
                                                             // argument or one that is not an int throws here.
                                                             pays.push_back(std::get<int>(args.at(0)));
                                                             return engine::HostValue{};
                                                         });
        SuperDiscountGiftConfig::getInstance()->startSDGFormPopPlan(); // noon: ends in 12 + 48 hours
    }
    std::vector<int> pays;
};

TEST_F(DiscountOfferTest, CountdownRunsOnTheGameClockAndTheFormClosesWhenTheOfferEnds) {
    popUp("bundle_6");
    EXPECT_EQ(text("bundle_6", "tb2"), "Ends in 60:00:00");
    EXPECT_FALSE(SuperDiscountGiftConfig::getInstance()->isPopEnableByEveryDay()) << "shown today";
    // Leaves 90 seconds of the 60 hours, so the text must begin with 00:01. Only its first 14
    // characters are compared, which leaves the seconds free.
    advance(60 * 3600 - 90);
    frames.step(61);
    ASSERT_TRUE(isOpen("bundle_6"));
    EXPECT_EQ(text("bundle_6", "tb2").substr(0, 14), "Ends in 00:01:") << text("bundle_6", "tb2");
    // One second more than the 90 that were left, so the end has passed for certain.
    advance(91);
    frames.step(61);
    EXPECT_FALSE(isOpen("bundle_6")) << "an offer that is over cannot be bought";
    EXPECT_FALSE(SuperDiscountGiftConfig::getInstance()->isPlanRunning());
}

TEST_F(DiscountOfferTest, MenuButtonCountsDownItsHourThenGoes) {
    toMainMenu();
    ASSERT_TRUE(frames.stepUntil([this] { return isOpen("bundle_6"); }, 120)) << "the running plan pops its offer";
    ui->removePopUpFormByName("bundle_6");
    frames.step(2);
    EXPECT_TRUE(shown("main_1", "bt10"));
    EXPECT_EQ(text("main_1", "bt10/tb6"), "60:00");
    advance(1800);
    frames.step(61);
    EXPECT_EQ(text("main_1", "bt10/tb6"), "30:00");
    // 1800 + 1801 = 3601 seconds, one past the button's hour, while the plan still has about 59
    // hours to run.
    advance(1801);
    frames.step(61);
    EXPECT_FALSE(shown("main_1", "bt10")) << "the button's hour is over";
    EXPECT_TRUE(SuperDiscountGiftConfig::getInstance()->isPlanRunning()) << "the plan itself runs on";
}

TEST_F(DiscountOfferTest, PurchaseIsGrantedOncePerRequest) {
    GameData* data = GameData::getInstance();
    popUp("bundle_6");
    const int gold = data->getGold();
    tap("bundle_6", "bt1");
    tap("bundle_6", "bt1");
    EXPECT_EQ(pays, std::vector<int>{14}) << "one request while the host asks";
    QuillSDK::onPayResult(6, 0); // an id nobody asked for
    QuillSDK::onPayResult(14, 1); // failed: the form stays
    EXPECT_EQ(data->getGold(), gold);
    EXPECT_TRUE(isOpen("bundle_6"));

    // The failed answer must have released the request, or this tap could not ask again. The first
    // success then uses the request up: the repeated one must leave the gain at 3900, not 7800.
    tap("bundle_6", "bt1");
    QuillSDK::onPayResult(14, 0);
    QuillSDK::onPayResult(14, 0); // the same answer again
    frames.step(2);
    EXPECT_EQ(data->getGold(), gold + 3900);
    EXPECT_EQ(storedGold(), gold + 3900);
    EXPECT_FALSE(isOpen("bundle_6"));
    EXPECT_TRUE(isOpen("tips_3"));
    EXPECT_FALSE(SuperDiscountGiftConfig::getInstance()->isPlanRunning());
}

// The form is closed by its own button while the request is open. The grant must therefore not
// depend on the form being there when the answer comes.
TEST_F(DiscountOfferTest, PaidAnswerAfterTheFormClosedStillGivesTheCoins) {
    GameData* data = GameData::getInstance();
    popUp("bundle_6");
    const int gold = data->getGold();
    tap("bundle_6", "bt1");
    tap("bundle_6", "bt2");
    frames.step(2);
    ASSERT_FALSE(isOpen("bundle_6"));
    QuillSDK::onPayResult(14, 0);
    frames.step(2);
    EXPECT_EQ(data->getGold(), gold + 3900);
}

// The host says a video is ready and notes which one it is asked to show, but reports no result;
// the tests report it through QuillSDK::onRewardResult.
class DoubleRewardTest : public DailyFormsTest {
protected:
    void SetUp() override {
        DailyFormsTest::SetUp();
        auto* host = engine::HostCalls::getInstance();
        host->registerMethod(HostMethods::kHostClass, HostMethods::kHasRewardAd.name,
                             [](const engine::HostArgs&) { return engine::HostValue{true}; });
        host->registerMethod(HostMethods::kHostClass, HostMethods::kShowRewardAd.name,
                             [this](const engine::HostArgs& args) {
                                 videos.push_back(std::get<int>(args.at(1)));
                                 return engine::HostValue{};
                             });
        // Stands in for the screen's handler, so an id in screenVideos was passed on and one that
        // the double offer used up is absent.
        QuillSDK::rewardAdCallback_ = [this](bool, int id) { screenVideos.push_back(id); };
    }
    // The item and count are set before the frames run, so the enter animation already has its
    // offer. Returns null when "tips_4" does not open as a UIFormDoubleTip.
    quill::UIFormDoubleTip* offer(int item, int count) {
        auto* tip = ui->popUpFormByNameTo<quill::UIFormDoubleTip>("tips_4", false);
        if (tip) tip->initWithTypeAndCount(item, count);
        frames.step(30);
        return tip;
    }
    std::vector<int> videos;
    std::vector<int> screenVideos; // what reached the screen's own handler
};

TEST_F(DoubleRewardTest, VideoDoublesOnceAndOtherVideosStillReachTheScreen) {
    GameData* data = GameData::getInstance();
    const int gold = data->getGold();
    ASSERT_NE(offer(0, 20), nullptr);
    tap("tips_4", "bt1");
    frames.stepSeconds(2.5); // the loading form, then the video
    ASSERT_EQ(videos, std::vector<int>{quill::UIFormDoubleTip::kRewardId});
    QuillSDK::onRewardResult(true, quill::UIFormDoubleTip::kRewardId);
    QuillSDK::onRewardResult(true, quill::UIFormDoubleTip::kRewardId); // reported twice
    frames.step(2);
    // The video adds the offered 20 once more; the second report of the same video must not make
    // it 40.
    EXPECT_EQ(data->getGold(), gold + 20);
    EXPECT_EQ(storedGold(), gold + 20);
    EXPECT_FALSE(isOpen("tips_4"));
    EXPECT_TRUE(isOpen("tips_1"));
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("PopDoubleFormCountDay", -1), 4) << "counted for the day";
    EXPECT_TRUE(screenVideos.empty());
    QuillSDK::onRewardResult(true, -1); // the screen's free video
    EXPECT_EQ(screenVideos, std::vector<int>{-1});
}

// The opposite of a paid purchase, which is granted even after its form has closed: here the
// reward goes with the offer.
TEST_F(DoubleRewardTest, AnswerAfterTheOfferClosedGrantsNothing) {
    GameData* data = GameData::getInstance();
    const int gold = data->getGold();
    ASSERT_NE(offer(0, 20), nullptr);
    tap("tips_4", "bt1");
    // Long enough for the video to have been requested, so the form is removed while an answer is
    // still due.
    frames.stepSeconds(2.5);
    ui->removePopUpFormByName("tips_4"); // taken away, as with a scene change
    frames.step(2);
    QuillSDK::onRewardResult(true, quill::UIFormDoubleTip::kRewardId);
    frames.step(2);
    EXPECT_EQ(data->getGold(), gold);
    EXPECT_FALSE(isOpen("tips_1"));
}

} // namespace
