// Statistics reports against a real HTTP server on 127.0.0.1: the bodies byte for byte, the
// drop rules, a server that never answers, a server that is down, and a burst. Waits are bounded
// by a deadline and keep stepping frames, as the game would while reports are in flight.
#include "PlatformFixture.h"

#include "LoopbackHttpServer.h"
#include "engine/HttpClient.h"
#include "engine/base/Log.h"
#include "platform/DcUtil.h"
#include "platform/Network.h"
#include "progress/ProgressHooks.h"

#include <chrono>
#include <map>
#include <thread>

namespace lftest {
namespace {

using Clock = std::chrono::steady_clock;

// Gives each test its own server and points DcUtil at it. DcUtil's address is static state, so a
// test that changes it must do so after SetUp.
class DcUtilTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // A failed assertion here keeps the test body from running without a server to receive its
        // reports.
        ASSERT_TRUE(server.isListening());
        DcUtil::setBaseAddress(server.baseAddress());
    }
    // Answers getConfig from the map, and with an empty string for a key that is not in it, which
    // is how the tests make a value unavailable. The handler owns a copy of the map, so it can
    // outlive the argument.
    void setConfig(std::map<int, std::string> values) {
        host()->registerMethod(HostMethods::kHostClass, "getConfig", [values](const engine::HostArgs& args) {
            auto it = values.find(std::get<int>(args.at(0)));
            return engine::HostValue(it == values.end() ? std::string() : it->second);
        });
    }
    // Steps frames until the server has n requests or the deadline passes.
    bool waitFor(const LoopbackHttpServer& s, size_t n, double seconds = 5.0) {
        // The deadline is in real time, because the requests are sent and received on other
        // threads and do not follow the frame count.
        const auto deadline = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (s.requestCount() < n && Clock::now() < deadline) {
            _frames.step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Counts once more after the loop, so a request that came in right at the deadline still
        // passes. It may return before later requests arrive; a test that needs an exact count
        // calls settle next.
        return s.requestCount() >= n;
    }
    // A settle period in which nothing more should arrive.
    void settle(double seconds = 0.3) {
        const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (Clock::now() < end) {
            _frames.step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    LoopbackHttpServer server;
};

TEST_F(DcUtilTest, EveryReportKindPostsItsPathAndBodyByteForByte) {
    // The expected bodies show where the keys go: 1 is sent as appid, 11 as uid and 9 as version.
    setConfig({{1, "A"}, {11, "U"}, {9, "9"}});
    DcUtil::onEvent("gift_11.99");
    DcUtil::startLevel(12);
    DcUtil::failLevel(12);
    DcUtil::finishLevel(12);
    ProgressHooks::report("starchest"); // the progress layer's events come here too
    ASSERT_TRUE(waitFor(server, 5));
    const auto got = server.requests();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/OnEventVer", "&appid=A&uid=U&event1=&event2=&event3=gift_11.99&version=9"},
        {"/StartLevelVer", "&appid=A&uid=U&level_id=12&level_name=&version=9"},
        {"/LevelFailedVer", "&appid=A&uid=U&level_id=12&level_name=&version=9"},
        {"/LevelSuccessVer", "&appid=A&uid=U&level_id=12&level_name=&version=9"},
        {"/OnEventVer", "&appid=A&uid=U&event1=&event2=&event3=starchest&version=9"},
    };
    // Must hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].method, "POST");
        EXPECT_EQ(got[i].path, expected[i].first);
        EXPECT_EQ(got[i].body, expected[i].second);
    }
}

TEST_F(DcUtilTest, HostValuesCannotAddOrChangeAField) {
    // Each value holds a character that means something in a form body. "u&uid=evil" must arrive
    // as "u%26uid%3Devil", one value and not a second uid field, and the percent sign itself
    // becomes %25.
    setConfig({{1, "A b"}, {11, "u&uid=evil"}, {9, "1.2%"}});
    DcUtil::startLevel(2);
    DcUtil::onEvent("a=b&c");
    ASSERT_TRUE(waitFor(server, 2));
    const auto got = server.requests();
    EXPECT_EQ(got[0].body, "&appid=A%20b&uid=u%26uid%3Devil&level_id=2&level_name=&version=1.2%25");
    EXPECT_EQ(got[1].body, "&appid=A%20b&uid=u%26uid%3Devil&event1=&event2=&event3=a%3Db%26c&version=1.2%25");
}

TEST_F(DcUtilTest, WithoutAUserIdLevelResultsAreDroppedButStartsAndEventsAreSent) {
    // Key 11 is left out, so the user id is empty. The two level results come first; if they were
    // sent, they would take the first places in the list.
    setConfig({{1, "A"}, {9, "9"}});
    DcUtil::finishLevel(3);
    DcUtil::failLevel(3);
    DcUtil::startLevel(3);
    DcUtil::onEvent("watchad");
    ASSERT_TRUE(waitFor(server, 2));
    // waitFor returns as soon as two requests are in; this gives a report that should have been
    // dropped time to show up.
    settle();
    const auto got = server.requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].path, "/StartLevelVer");
    EXPECT_EQ(got[0].body, "&appid=A&uid=&level_id=3&level_name=&version=9");
    EXPECT_EQ(got[1].body, "&appid=A&uid=&event1=&event2=&event3=watchad&version=9");

    // Host values are asked for again until they come, then kept.
    int asked = 0;
    // Replaces the first handler with one that answers differently for keys 1 and 9. The body
    // checked at the end still has appid=A and version=9, so those values were kept and not asked
    // for again.
    host()->registerMethod(HostMethods::kHostClass, "getConfig", [&asked](const engine::HostArgs& args) {
        ++asked;
        const int key = std::get<int>(args.at(0));
        return engine::HostValue(std::string(key == 11 ? "U7" : key == 1 ? "B" : "2"));
    });
    DcUtil::finishLevel(4);
    EXPECT_EQ(asked, 1) << "only the missing user id is asked for";
    DcUtil::finishLevel(5);
    // The user id "U7" was kept by the call before, so this one asks the host for nothing.
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(waitFor(server, 4));
    // Index 2 is the report for level 4, after the start and the event sent earlier.
    EXPECT_EQ(server.requests()[2].body, "&appid=A&uid=U7&level_id=4&level_name=&version=9");
}

TEST_F(DcUtilTest, WithoutAnApplicationIdLevelResultsAreDropped) {
    // An event still goes out without an application id; only the level result needs one.
    setConfig({{11, "U"}});
    DcUtil::failLevel(1);
    DcUtil::onEvent("shop_enter");
    ASSERT_TRUE(waitFor(server, 1));
    settle();
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/OnEventVer");
}

// A stalled server holds the one worker until the exchange times out; the game's frames go on
// meanwhile, the report is lost (no retry) and the next one goes out after it.
TEST_F(DcUtilTest, AServerThatNeverAnswersCostsOnlyItsReport) {
    setConfig({{1, "A"}, {11, "U"}, {9, "9"}});
    Network::getInstance()->initConfig();
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), Network::kConnectTimeoutSeconds);
    engine::HttpClient::getInstance()->setTimeoutForRead(1); // the test's short exchange limit

    LoopbackHttpServer silent(LoopbackHttpServer::Mode::Silent);
    ASSERT_TRUE(silent.isListening());
    DcUtil::setBaseAddress(silent.baseAddress());
    const auto sentAt = Clock::now();
    DcUtil::onEvent("lost");
    // The address changes right after the first report is made. That report must keep the address
    // it was made with, or the silent server would see no request at all.
    DcUtil::setBaseAddress(server.baseAddress());
    DcUtil::onEvent("after");
    const unsigned int framesBefore = _frames.frames();
    ASSERT_TRUE(waitFor(silent, 1));
    // The longer limit leaves room for the first exchange to time out before this report can
    // leave.
    ASSERT_TRUE(waitFor(server, 1, 10.0));
    const double waited = std::chrono::duration<double>(Clock::now() - sentAt).count();
    // Slightly under the one-second limit, to leave some tolerance in how the time is measured.
    EXPECT_GE(waited, 0.9) << "the second report waited for the first one's time-out";
    // waitFor sleeps 2 ms after each frame, so one second allows at most about 500 frames. Asking
    // for more than 50 leaves a slow machine plenty of room, yet fails if frames stop during the
    // stall.
    EXPECT_GT(_frames.frames(), framesBefore + 50) << "frames ran while the report was stuck";
    settle();
    EXPECT_EQ(silent.requestCount(), 1u) << "a lost report is not retried";
    EXPECT_EQ(server.requests()[0].body, "&appid=A&uid=U&event1=&event2=&event3=after&version=9");
}

TEST_F(DcUtilTest, AServerThatIsDownLosesTheReportAndNothingElse) {
    setConfig({{1, "A"}, {11, "U"}, {9, "9"}});
    // Nothing listens on this port, so the connection is refused at once, unlike the silent
    // server, which accepts it and then says nothing.
    DcUtil::setBaseAddress("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()));
    DcUtil::finishLevel(2);
    DcUtil::setBaseAddress(server.baseAddress());
    DcUtil::finishLevel(3);
    ASSERT_TRUE(waitFor(server, 1));
    // Leaves time for a retry of level 2 to appear, so that the count of one also shows the lost
    // report was given up.
    settle();
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].body, "&appid=A&uid=U&level_id=3&level_name=&version=9");
}

TEST_F(DcUtilTest, ABurstOfReportsArrivesWholeAndInOrder) {
    setConfig({{1, "A"}, {11, "U"}, {9, "9"}});
    constexpr int kBurst = 60;
    for (int i = 0; i < kBurst; ++i) {
        // Every third report is a level start, which makes 20 starts and 40 events in turn. Mixing
        // the kinds shows that the order holds across different paths.
        if (i % 3 == 0) DcUtil::startLevel(i);
        else DcUtil::onEvent("burst_" + std::to_string(i));
    }
    ASSERT_TRUE(waitFor(server, kBurst, 20.0));
    const auto got = server.requests();
    ASSERT_EQ(got.size(), size_t(kBurst));
    // Request i must carry number i: position 3 holds level_id=3 and position 4 holds burst_4. A
    // lost, doubled or swapped report breaks the match from there on.
    for (int i = 0; i < kBurst; ++i) {
        if (i % 3 == 0) EXPECT_EQ(got[i].body, "&appid=A&uid=U&level_id=" + std::to_string(i) + "&level_name=&version=9");
        else EXPECT_EQ(got[i].body, "&appid=A&uid=U&event1=&event2=&event3=burst_" + std::to_string(i) + "&version=9");
    }
}

TEST_F(DcUtilTest, NetworkSettingsAreReadInTheirOrder) {
    setConfig({{2, "https://s"}, {1, "A"}, {7, "land"}, {6, "en"}, {3, "v3"}, {9, "9"}});
    // The log is compared whole, so it must hold only the calls made by initConfig.
    host()->clearCallLog();
    Network::getInstance()->initConfig();
    // Key 11 is asked for although the map has no value for it; the empty answer is what getUserId
    // returns below.
    EXPECT_EQ(calls(), (std::vector<std::string>{"getConfig(2)", "getConfig(1)", "getConfig(7)", "getConfig(6)",
                                                 "getConfig(3)", "getConfig(9)", "getConfig(11)"}));
    Network* n = Network::getInstance();
    EXPECT_EQ(n->getServerAddress(), "https://s");
    EXPECT_EQ(n->getLand(), "land");
    EXPECT_EQ(n->getApiVersion(), "v3");
    EXPECT_EQ(n->getUserId(), "") << "unavailable: kept empty";
}

TEST_F(DcUtilTest, WithoutAServerAddressNothingIsSent) {
    setConfig({{1, "A"}, {11, "U"}});
    // Drops the address given in SetUp and goes back to the one built in, which may be empty.
    DcUtil::reset();
    if (!DcUtil::getBaseAddress().empty()) GTEST_SKIP() << "this build names a statistics server";
    engine::logStartCapture();
    DcUtil::onEvent("a");
    DcUtil::onEvent("b");
    auto lines = engine::logStopCapture();
    settle(0.1);
    EXPECT_EQ(server.requestCount(), 0u);
    int said = 0;
    // The comparison adds 1 for each matching line. Two events were reported but the message may
    // appear only once.
    for (const auto& l : lines) said += l.find("no statistics server") != std::string::npos;
    EXPECT_EQ(said, 1);
}

} // namespace
} // namespace lftest
