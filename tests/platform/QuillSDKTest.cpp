// The host's answers as the game receives them: through the native entries, one frame later, on
// the main thread, into QuillSDK's slots and listeners.
#include "PlatformFixture.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "platform/NativeEntries.h"
#include "platform/QuillSDK.h"

namespace lftest {
namespace {

using Log = std::vector<std::string>;

class QuillSDKTest : public PlatformFixture {};

TEST_F(QuillSDKTest, PurchaseResultReachesTheSlotThenTheOneShotListener) {
    Log log;
    QuillSDK::paymentCallback_ = [&](int status, int payId) {
        log.push_back("slot " + std::to_string(status) + " " + std::to_string(payId));
    };
    QuillSDK::paymentListeners_[3] = [&](bool ok) { log.push_back(std::string("listener 3 ") + (ok ? "ok" : "fail")); };
    QuillSDK::paymentListeners_[4] = [&](bool ok) { log.push_back(std::string("listener 4 ") + (ok ? "ok" : "fail")); };

    NativeEntries::pr(3, 0);
    NativeEntries::pr(4, 1);
    NativeEntries::pr(3, 0);  // its listener was used up
    NativeEntries::pr(77, 0); // nobody listens for 77: the slot still hears it
    EXPECT_TRUE(log.empty()) << "the work waits for the main thread's next frame";
    _frames.step(1);

    EXPECT_EQ(log, (Log{"slot 0 3", "listener 3 ok", "slot 1 4", "listener 4 fail", "slot 0 3", "slot 0 77"}));
    EXPECT_TRUE(QuillSDK::paymentListeners_.empty());
}

TEST_F(QuillSDKTest, RewardResultAlwaysReportsAWatchedVideoAndUsesItsListenerOnce) {
    Log log;
    QuillSDK::rewardAdCallback_ = [&](bool watched, int id) {
        log.push_back(std::string(watched ? "watched " : "not watched ") + std::to_string(id));
    };
    QuillSDK::rewardListeners_[-1] = [&] { log.push_back("listener -1"); };

    NativeEntries::rr(false, -1);
    NativeEntries::rr(true, -1);
    _frames.step(1);
    EXPECT_EQ(log, (Log{"watched -1", "listener -1", "watched -1"}));
}

// Every other entry reaches its own slot with its arguments; unset slots are skipped.
TEST_F(QuillSDKTest, EveryEntryReachesItsSlot) {
    Log log;
    auto text = [&](const char* name) {
        return [&log, name](int a, const std::string& s) { log.push_back(std::string(name) + " " + std::to_string(a) + " " + s); };
    };
    auto flagged = [&](const char* name) {
        return [&log, name](int a, bool b, const std::string& s) {
            log.push_back(std::string(name) + " " + std::to_string(a) + (b ? " t " : " f ") + s);
        };
    };
    QuillSDK::adshowdCallback_ = text("shown");
    QuillSDK::adclickedCallback_ = text("clicked");
    QuillSDK::adclosedCallback_ = text("closed");
    QuillSDK::adloadCallback_ = [&](const std::string& s, bool b) { log.push_back("loaded " + s + (b ? " t" : " f")); };
    QuillSDK::snsCallback_ = [&](int a, bool b, int c) {
        log.push_back("sns " + std::to_string(a) + (b ? " t " : " f ") + std::to_string(c));
    };
    QuillSDK::leaderBoardCallback_ = [&](bool a, bool b, const std::string& c, const std::string& d) {
        log.push_back(std::string("lb") + (a ? " t" : " f") + (b ? " t " : " f ") + c + " " + d);
    };
    QuillSDK::serverCallback_ = flagged("server");
    QuillSDK::cacheCallback_ = flagged("cache");
    QuillSDK::paymentErrorCallback_ = [&](const std::string& s) { log.push_back("error " + s); };
    QuillSDK::receiveBillPricesCallback_ = [&](const std::string& s) { log.push_back("prices " + s); };

    NativeEntries::pv();
    NativeEntries::aws(1, "passlevel");
    NativeEntries::awc(2, "start");
    NativeEntries::awd(3, "homecustom");
    NativeEntries::lar("freevideo", true);
    NativeEntries::sns(4, false, 5);
    NativeEntries::lb(true, false, "board", "42");
    NativeEntries::sr(6, true, "{}");
    NativeEntries::url(7, false, "cache/x");
    NativeEntries::pe("declined");
    NativeEntries::ps("1=0.99");
    _frames.step(1);

    EXPECT_EQ(log, (Log{"shown 1 passlevel", "clicked 2 start", "closed 3 homecustom", "loaded freevideo t",
                        "sns 4 f 5", "lb t f board 42", "server 6 t {}", "cache 7 f cache/x", "error declined",
                        "prices 1=0.99"}));

    QuillSDK::reset();
    NativeEntries::pr(1, 0);
    NativeEntries::rr(true, 1);
    NativeEntries::aws(1, "x");
    NativeEntries::ps("y");
    _frames.step(1); // nothing listens: skipped
    EXPECT_EQ(log.size(), 10u);
}

// Forms install their callback when they open, so a callback that opens a form replaces the slot
// it is running from; the running callable must survive that, and the next answer goes to the
// new one.
TEST_F(QuillSDKTest, ACallbackMayReplaceItsOwnSlotWhileItRuns) {
    Log log;
    QuillSDK::rewardAdCallback_ = [&log, keep = std::string("first")](bool, int id) {
        QuillSDK::rewardAdCallback_ = [&log](bool, int id2) { log.push_back("second " + std::to_string(id2)); };
        QuillSDK::rewardListeners_[id] = [&log] { log.push_back("re-added listener"); };
        log.push_back(keep + " " + std::to_string(id)); // reads its own capture after the replacement
    };
    NativeEntries::rr(true, 5);
    NativeEntries::rr(true, 5);
    _frames.step(1);
    // The listener is looked up after the slot ran, so one the callback added hears this answer.
    EXPECT_EQ(log, (Log{"first 5", "re-added listener", "second 5"}));
}

// A late answer goes to the callback of a form that has closed: a callback that holds its form
// by reference keeps it alive, and a scene change between the answer and the frame completes
// before the answer is delivered.
TEST_F(QuillSDKTest, AnswersDuringASceneChangeArriveAfterItToTheLastRegisteredCallback) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* first = engine::Scene::create();
    director->runWithScene(first);
    _frames.step(1);

    engine::Node* form = engine::Node::create();
    first->addChild(form);
    Log log;
    QuillSDK::paymentCallback_ = [&log, form = engine::RefPtr<engine::Node>(form)](int status, int payId) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        log.push_back(std::string(form->getParent() ? "form attached" : "form detached") +
                      (running == form->getScene() ? " in running scene " : " after the change ") +
                      std::to_string(status) + " " + std::to_string(payId));
    };
    form->removeFromParent(); // the form closes; the slot stays

    engine::Scene* second = engine::Scene::create();
    director->replaceScene(second);
    NativeEntries::pr(8, 0); // the host answers while the change is pending
    _frames.step(1);

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "form detached after the change 0 8");
    EXPECT_EQ(director->getRunningScene(), second);
}

TEST_F(QuillSDKTest, EntriesWithoutAnAttachedEngineAreDroppedWithALogLine) {
    int heard = 0;
    QuillSDK::paymentCallback_ = [&](int, int) { ++heard; };
    NativeEntries::detach();
    engine::logStartCapture();
    NativeEntries::pr(1, 0);
    NativeEntries::pr(2, 0);
    auto lines = engine::logStopCapture();
    NativeEntries::attachToDirector();
    _frames.step(1);
    EXPECT_EQ(heard, 0);
    int drops = 0;
    for (const auto& l : lines) drops += l.find("before the engine started") != std::string::npos;
    EXPECT_EQ(drops, 1) << "one line per run of drops";

    NativeEntries::pr(3, 0);
    _frames.step(1);
    EXPECT_EQ(heard, 1);
}

TEST_F(QuillSDKTest, NotchIsAskedOnceAndKept) {
    int asked = 0;
    host()->registerMethod(HostMethods::kHostClass, "hasNotch", [&](const engine::HostArgs&) {
        ++asked;
        return engine::HostValue(true);
    });
    EXPECT_TRUE(QuillSDK::queryHasNotch());
    EXPECT_TRUE(QuillSDK::queryHasNotch());
    EXPECT_TRUE(QuillSDK::hasNotch_);
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace lftest
