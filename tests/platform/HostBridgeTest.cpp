// The game's calls into the host: the exact class, method names and signatures of the host
// class, and what a host without a method answers.
#include "PlatformFixture.h"

#include "platform/HostBridge.h"

#include <set>

namespace lftest {
namespace {

class HostBridgeTest : public PlatformFixture {};

// One row of the expected table. The signature is a JNI descriptor: "(Ljava/lang/String;I)V" takes
// a string and an int and returns nothing.
struct Expected {
    const char* name;
    const char* signature;
};

// The table as the host application's Java side declares it.
const Expected kTable[] = {
    {"showFullAd", "(Ljava/lang/String;)V"},
    {"hasFull", "(Ljava/lang/String;)Z"},
    {"hasRewardAd", "(Ljava/lang/String;)Z"},
    {"showRewardAd", "(Ljava/lang/String;I)V"},
    {"hasNative", "(Ljava/lang/String;)Z"},
    {"showNativeBanner", "(Ljava/lang/String;IIIILjava/lang/String;)Z"},
    {"closeNativeBanner", "(Ljava/lang/String;)V"},
    {"showBanner", "(I)V"},
    {"closeBanner", "()V"},
    {"closeDeliciousIconAd", "()V"},
    {"pay", "(I)V"},
    {"getConfig", "(I)Ljava/lang/String;"},
    {"trackEvent", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"rate", "()V"},
    {"clickUrl", "(Ljava/lang/String;)V"},
    {"hasNotch", "()Z"},
    {"onQuit", "()V"},
};

TEST_F(HostBridgeTest, TheMethodTableIsTheHostClasssTable) {
    // JNI writes class names with slashes where Java source has dots.
    EXPECT_STREQ(HostMethods::kHostClass, "com/android/client/Hearth");
    // An assertion and not an expectation, because the loop below reads kTable up to
    // HostMethods::count() and would run past its end if the counts differed.
    ASSERT_EQ(HostMethods::count(), sizeof(kTable) / sizeof(kTable[0]));
    for (size_t i = 0; i < HostMethods::count(); ++i) {
        // Rows are compared by position, so a reordered table fails as well as a renamed method.
        EXPECT_STREQ(HostMethods::all()[i].name, kTable[i].name);
        EXPECT_STREQ(HostMethods::all()[i].signature, kTable[i].signature);
    }
}

// Calls each method once, in the order of kTable. The call log expected further down depends on
// this order and on these arguments, so a change here must be made there too.
void callEveryMethod() {
    HostBridge::showFullAd("passlevel");
    HostBridge::hasFull("passlevel1");
    HostBridge::hasRewardAd("freevideo");
    HostBridge::showRewardAd("freevideo", -1);
    HostBridge::hasNative("native");
    HostBridge::showNativeBanner("native", 10, 20, 700, 300, "config.json");
    HostBridge::closeNativeBanner("native");
    HostBridge::showBanner(4);
    HostBridge::closeBanner();
    HostBridge::closeDeliciousIconAd();
    HostBridge::pay(3);
    HostBridge::getConfig(11);
    // Only the event name is passed; the logged call ends in "default,default", which the bridge
    // fills in.
    HostBridge::trackEvent("InterClick");
    HostBridge::rate();
    HostBridge::clickUrl("https://example.org/page");
    HostBridge::hasNotch();
    HostBridge::onQuit();
}

// Each typed call reaches a handler registered under its exact name with arguments that fit the
// table's descriptor (HostCalls refuses a call whose arguments do not fit its signature).
TEST_F(HostBridgeTest, EveryCallReachesItsMethodWithItsArguments) {
    // A set counts each name once, so its size equals the table's only if every method was
    // reached; a method called twice cannot stand in for one that was missed.
    std::set<std::string> reached;
    for (const Expected& e : kTable) {
        const std::string name = e.name;
        // The name is captured by copy because the loop's variable is gone by the time the handler
        // runs.
        host()->registerMethod(HostMethods::kHostClass, name, [&reached, name](const engine::HostArgs&) {
            reached.insert(name);
            // getConfig is declared to return a string, so it needs a string answer. The others
            // get true, which the hasFull check at the end relies on.
            if (name == "getConfig") return engine::HostValue(std::string("U1"));
            return engine::HostValue(true);
        });
    }
    callEveryMethod();
    EXPECT_EQ(reached.size(), sizeof(kTable) / sizeof(kTable[0]));
    // The set shows only that the names were reached; the log adds the order and the arguments,
    // including the negative -1 for showRewardAd.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "showFullAd(passlevel)", "hasFull(passlevel1)", "hasRewardAd(freevideo)",
                           "showRewardAd(freevideo,-1)", "hasNative(native)",
                           "showNativeBanner(native,10,20,700,300,config.json)", "closeNativeBanner(native)",
                           "showBanner(4)", "closeBanner()", "closeDeliciousIconAd()", "pay(3)", "getConfig(11)",
                           "trackEvent(InterClick,default,default)", "rate()", "clickUrl(https://example.org/page)",
                           "hasNotch()", "onQuit()"}));
    // These two calls come after the comparison because they would add entries to the log. They
    // check the way back: the handler's answer reaches the caller.
    EXPECT_EQ(HostBridge::getConfig(1), "U1");
    EXPECT_TRUE(HostBridge::hasFull("x"));
}

TEST_F(HostBridgeTest, AHostWithoutTheMethodsSkipsThemAndQueriesAnswerNothing) {
    callEveryMethod(); // nothing registered: nothing may crash
    // With no handler the yes/no queries give false and the text query gives an empty string, so a
    // caller sees the same as when the host says no.
    EXPECT_FALSE(HostBridge::hasFull("passlevel"));
    EXPECT_FALSE(HostBridge::hasRewardAd("freevideo"));
    EXPECT_FALSE(HostBridge::hasNative("native"));
    EXPECT_FALSE(HostBridge::showNativeBanner("native", 0, 0, 1, 1, "config.json"));
    EXPECT_FALSE(HostBridge::hasNotch());
    EXPECT_EQ(HostBridge::getConfig(2), "");
}

} // namespace
} // namespace lftest
