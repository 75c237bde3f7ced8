// Native entries called from several host threads at once: every answer is handed over on the
// main thread, none is lost, and each thread's answers arrive in the order it sent them.
#include "PlatformFixture.h"

#include "platform/HostText.h"
#include "platform/NativeEntries.h"
#include "platform/QuillSDK.h"

#include <atomic>
#include <map>
#include <thread>

namespace lftest {
namespace {

class NativeEntriesTest : public PlatformFixture {};

TEST_F(NativeEntriesTest, AnswersFromManyThreadsRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 300;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::map<int, std::vector<int>> seen; // thread -> sequence numbers, as delivered
    QuillSDK::paymentCallback_ = [&](int status, int payId) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        seen[payId].push_back(status);
    };
    std::map<int, std::vector<int>> seenTags;
    QuillSDK::adshowdCallback_ = [&](int thread, const std::string& tag) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        seenTags[thread].push_back(std::stoi(tag));
    };

    std::atomic<int> ready{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ready, &finished] {
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield(); // start together
            for (int i = 0; i < kPerThread; ++i) {
                NativeEntries::pr(t, i);
                NativeEntries::aws(t, std::to_string(i));
            }
            ++finished;
        });
    }
    // The main thread keeps stepping while the hosts send, as the engine would.
    for (int frames = 0; finished.load() < kThreads && frames < 1000000; ++frames) _frames.step(1);
    for (auto& th : threads) th.join();
    _frames.step(1);

    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(seen.size(), size_t(kThreads));
    for (int t = 0; t < kThreads; ++t) {
        std::vector<int> expected(kPerThread);
        for (int i = 0; i < kPerThread; ++i) expected[i] = i;
        EXPECT_EQ(seen[t], expected) << "thread " << t;
        EXPECT_EQ(seenTags[t], expected) << "thread " << t;
    }
}

// Host strings are made well-formed before they are queued; a huge one is cut at the bound.
TEST_F(NativeEntriesTest, HostStringsArriveWellFormedAndBounded) {
    std::vector<std::string> got;
    QuillSDK::paymentErrorCallback_ = [&](const std::string& s) { got.push_back(s); };
    NativeEntries::pe("");
    NativeEntries::pe(std::string("ok\xff\xfe", 4));
    NativeEntries::pe(std::string("a\0b", 3));
    NativeEntries::pe(std::string(HostText::kMaxHostTextBytes + 100, 'x'));
    _frames.step(1);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "");
    EXPECT_EQ(got[1], "ok\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(got[2], std::string("a\0b", 3));
    EXPECT_EQ(got[3].size(), HostText::kMaxHostTextBytes);
}

} // namespace
} // namespace lftest
