// One player action changes several keys; a process killed at a random moment must leave all of
// them changed or none. The writer (ProgressKillWriter.cpp) repeats an action through the real
// managers; after each kill the stored keys must still agree with one another.
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "progress/SavedEncoding.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drains what the writer reported; true once at least one report arrived. `last` keeps the last
// whole report (a raw int) seen so far.
bool drain(int fd, int timeoutMs, int& last, std::string& pending) {
    bool any = false;
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return any;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return any;
        any = true;
        timeoutMs = 0;
        pending.append(buf, static_cast<size_t>(n));
        const size_t whole = pending.size() / sizeof(int) * sizeof(int);
        if (whole > 0)
            std::memcpy(&last, pending.data() + whole - sizeof(int), sizeof(int));
        pending.erase(0, whole);
    }
}

// Starts the writer, lets it run for a random moment, kills it; true when it got to act. `last`
// is the writer's last report (0 without one).
bool runAndKill(const std::string& dir, const char* writer, const char* mode, int& last) {
    last = 0;
    std::string pending;
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::dup2(fds[1], 1);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0)
            ::dup2(devNull, 2); // the managers' start-up lines
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(writer, writer, dir.c_str(), mode, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Waits for the writer's first action however slowly it starts (a sanitizer build on a busy
    // machine), then kills it at a random moment of its action loop.
    bool acted = drain(fds[0], 10000, last, pending);
    ::usleep(static_cast<useconds_t>(lrand48() % 20000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    acted = drain(fds[0], 1000, last, pending) || acted;
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << mode << " writer exited with " << WEXITSTATUS(status);
    return acted;
}

size_t entries(engine::Settings* s, const char* key) {
    return SavedEncoding::decodeIntList(s->getStringForKey(key, "")).size();
}

struct KillCase {
    const char* mode;
    // Checks the stored keys after a kill, given the writer's last report; explains what disagrees.
    std::function<void(engine::Settings*, int lastReport)> check;
    const char* writer = PROGRESS_KILL_WRITER;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.mode;
}

class ProgressKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(ProgressKill, EveryActionIsWhollyStoredOrNotAtAll) {
    const KillCase& c = GetParam();
    lftest::TestEnvironment env;
    srand48(20261224);
    int acted = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int last = 0;
        if (runAndKill(env.writableDir(), c.writer, c.mode, last))
            ++acted;
        engine::Settings::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(env.writableDir());
        engine::Settings* s = engine::Settings::getInstance();
        ASSERT_FALSE(s->isVolatile());
        c.check(s, last);
        engine::Settings::destroyInstance();
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(acted, 30) << "the writer hardly got to act";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ProgressKill,
    ::testing::Values(
        // Coins and stock: a hammer costs 7, five lives 100 (20 a life); nothing spent is lost.
        KillCase{"buy",
                 [](engine::Settings* s, int) {
                     if (!s->hasKey("KillPurse"))
                         return;
                     const auto props = SavedEncoding::decodeIntList(s->getStringForKey("BoosterCount", ""));
                     const long long hammers = props.empty() ? 0 : props[0];
                     const long long lives = s->getIntegerForKey("NLife", 5);
                     const long long gold = s->getIntegerForKey("Gold", 0);
                     EXPECT_EQ(gold + 7 * hammers + 20 * (lives - 5), s->getIntegerForKey("KillPurse", 0))
                         << "gold " << gold << ", hammers " << hammers << ", lives " << lives;
                 }},
        // Frontier, stars, scores and chapters (20 levels each) written by one win.
        KillCase{"win",
                 [](engine::Settings* s, int) {
                     const int frontier = s->getIntegerForKey("CurrentLevel", 1);
                     if (!s->hasKey("CurrentLevel"))
                         return;
                     EXPECT_EQ(entries(s, "LevelStars"), static_cast<size_t>(frontier));
                     EXPECT_EQ(entries(s, "LevelScore"), static_cast<size_t>(frontier));
                     EXPECT_EQ(s->getIntegerForKey("S_CurOpenChapterNum", 1), (frontier + 19) / 20)
                         << "frontier " << frontier;
                 }}
#ifdef SHOP_KILL_WRITER
        ,
        // A gift pack bought through its form: coins and the three props agree, and every pack
        // whose notice showed is in the store.
        KillCase{"shop",
                 [](engine::Settings* s, int noticed) {
                     if (!s->hasKey("KillShop"))
                         return;
                     const auto props = SavedEncoding::decodeIntList(s->getStringForKey("BoosterCount", ""));
                     const int packs = s->getIntegerForKey("Gold", 0) / 500;
                     EXPECT_EQ(s->getIntegerForKey("Gold", 0), 500 * packs);
                     for (size_t t = 0; t < 3; ++t)
                         EXPECT_EQ(t < props.size() ? props[t] : 0, 5 * packs) << "prop " << t;
                     EXPECT_GE(packs, noticed) << "a pack whose notice showed was lost";
                 },
                 SHOP_KILL_WRITER}
#endif
        ),
    [](const auto& info) { return std::string(info.param.mode); });

} // namespace
