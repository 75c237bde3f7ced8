/*
 * Checks the table through which engine code calls methods of the host platform by class name,
 * method name and a JNI-style descriptor. Tests register lambdas as handlers, call them through
 * callBool, callString or callVoid, and then look at the answer, the log lines and the call log. A
 * call reaches its handler only if the method is known and arguments and return type fit the
 * descriptor, but it is entered in the call log either way. The shared instance is destroyed
 * around each test, so handlers and logs start empty.
 */
#include "engine/HostCalls.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::HostArgs;
using engine::HostCalls;
using engine::HostValue;

namespace {

const char* kHost = "com/android/client/Hearth";

class HostCallsTest : public ::testing::Test {
protected:
    void SetUp() override { HostCalls::destroyInstance(); }
    void TearDown() override { HostCalls::destroyInstance(); }
};

TEST_F(HostCallsTest, RegisteredHandlersAnswerWithTheirArguments) {
    HostCalls* h = HostCalls::getInstance();
    std::vector<std::string> seen;
    h->registerMethod(kHost, "hasRewardAd", [&](const HostArgs& a) -> HostValue {
        // at() and std::get throw when an argument is absent or of another type, so this handler
        // relies on being called with text as its first argument.
        seen.push_back(std::get<std::string>(a.at(0)));
        return true;
    });
    h->registerMethod(kHost, "getConfig", [](const HostArgs& a) -> HostValue {
        return std::string("cfg") + std::to_string(std::get<int>(a.at(0)));
    });
    int paid = 0;
    h->registerMethod(kHost, "pay", [&](const HostArgs& a) -> HostValue {
        paid = std::get<int>(a.at(0));
        // An empty value is the answer of a method that returns nothing.
        return {};
    });

    // The text is wrapped in std::string on purpose: before C++20 a bare literal put into a
    // variant that also holds bool can end up as a bool.
    EXPECT_TRUE(h->callBool(kHost, "hasRewardAd", "(Ljava/lang/String;)Z", {std::string("freevideo")}));
    EXPECT_EQ(h->callString(kHost, "getConfig", "(I)Ljava/lang/String;", {11}), "cfg11");
    h->callVoid(kHost, "pay", "(I)V", {3});
    EXPECT_EQ(seen, std::vector<std::string>{"freevideo"});
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(h->callLog(), (std::vector<std::string>{"com/android/client/Hearth.hasRewardAd(freevideo)",
                                                      "com/android/client/Hearth.getConfig(11)",
                                                      "com/android/client/Hearth.pay(3)"}));

    // Registering again replaces; unregistering makes the method unknown.
    h->registerMethod(kHost, "hasRewardAd", [](const HostArgs&) -> HostValue { return false; });
    EXPECT_FALSE(h->callBool(kHost, "hasRewardAd", "(Ljava/lang/String;)Z", {std::string("x")}));
    // From here the method counts as unknown, so the query gives the empty default and no longer
    // reaches the handler.
    h->unregisterMethod(kHost, "getConfig");
    EXPECT_FALSE(h->hasMethod(kHost, "getConfig"));
    EXPECT_EQ(h->callString(kHost, "getConfig", "(I)Ljava/lang/String;", {1}), "");
}

// Unknown methods and calls that do not fit their descriptor are skipped: queries answer false
// or "", the call is still in the call log, and each is logged once however often it is made.
TEST_F(HostCallsTest, UnknownOrMismatchedCallsAreSkippedAndLoggedOnce) {
    HostCalls* h = HostCalls::getInstance();
    int calls = 0;
    h->registerMethod(kHost, "showBanner", [&](const HostArgs&) -> HostValue {
        ++calls;
        return {};
    });
    // This handler would answer true, so the false expected below can only mean that it was not
    // run.
    h->registerMethod(kHost, "hasFull", [&](const HostArgs&) -> HostValue {
        ++calls;
        return true;
    });
    struct Case {
        const char* method;
        const char* signature;
        HostArgs args;
        char kind; // 'b' callBool, 's' callString, 'v' callVoid
        const char* logged;
    };
    // The first two methods were not registered. The others are, but fail on the descriptor: text
    // passed for an int, one argument where two are declared, a void return asked for as bool, and
    // a class name without its closing semicolon.
    const std::vector<Case> cases = {
        {"hasNotch", "()Z", {}, 'b', "Hearth.hasNotch not found"},
        {"getConfig", "(I)Ljava/lang/String;", {1}, 's', "Hearth.getConfig not found"},
        {"showBanner", "(I)V", {std::string("4")}, 'v', "showBanner(I)V does not fit"},
        {"showBanner", "(II)V", {4}, 'v', "showBanner(II)V does not fit"},
        {"hasFull",
         "(Ljava/lang/String;)V",
         {std::string("start")},
         'b',
         "hasFull(Ljava/lang/String;)V does not fit"},
        {"hasFull",
         "(Ljava/lang/String)Z",
         {std::string("start")},
         'b',
         "hasFull(Ljava/lang/String)Z does not fit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + c.signature);
        engine::logStartCapture();
        for (int i = 0; i < 3; ++i) {
            if (c.kind == 'b') {
                EXPECT_FALSE(h->callBool(kHost, c.method, c.signature, c.args));
            } else if (c.kind == 's') {
                EXPECT_EQ(h->callString(kHost, c.method, c.signature, c.args), "");
            } else {
                h->callVoid(kHost, c.method, c.signature, c.args);
            }
        }
        auto lines = engine::logStopCapture();
        // Looks for the expected part of the message and ignores other lines. The same call was
        // made three times, so a count of 1 shows that repeats stay quiet.
        auto n = std::count_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.find(c.logged) != std::string::npos; });
        EXPECT_EQ(n, 1);
    }
    EXPECT_EQ(calls, 0);
    // Six cases made three times each give 18 entries: the call log keeps repeats, unlike the
    // warnings.
    EXPECT_EQ(h->callLog().size(), cases.size() * 3);
    h->clearCallLog();
    EXPECT_TRUE(h->callLog().empty());
}

TEST_F(HostCallsTest, CallLogFormatsEveryArgumentKind) {
    HostCalls* h = HostCalls::getInstance();
    // No handler is registered here, so the answer does not matter; the call log is filled all the
    // same. The descriptor stands for one text, four ints and another text, matching the six
    // arguments.
    h->callBool(kHost, "showNativeBanner", "(Ljava/lang/String;IIIILjava/lang/String;)Z",
                {std::string("native"), 0, -20, 720, 300, std::string("config.json")});
    h->callVoid("a/B", "f", "(ZZ)V", {true, false});
    // Arguments are joined by commas without spaces, text has no quotes, negative numbers keep
    // their sign and bools are written as words.
    EXPECT_EQ(h->callLog(),
              (std::vector<std::string>{
                  "com/android/client/Hearth.showNativeBanner(native,0,-20,720,300,config.json)",
                  "a/B.f(true,false)"}));
}

} // namespace
