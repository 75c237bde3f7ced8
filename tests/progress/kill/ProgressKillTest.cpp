// One player action changes several keys; a process killed at a random moment must leave all of
// them changed or none. The writer (ProgressKillWriter.cpp) repeats an action through the real
// managers; after each kill the stored keys must still agree with one another.
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "progress/SavedEncoding.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drains what the writer reported; true once at least one report arrived.
bool drain(int fd, int timeoutMs) {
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
    }
}

// Starts the writer, lets it run for a random moment, kills it; true when it got to act.
bool runAndKill(const std::string& dir, const char* mode) {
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
        ::execl(PROGRESS_KILL_WRITER, PROGRESS_KILL_WRITER, dir.c_str(), mode, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Waits for the writer's first action however slowly it starts (a sanitizer build on a busy
    // machine), then kills it at a random moment of its action loop.
    bool acted = drain(fds[0], 10000);
    ::usleep(static_cast<useconds_t>(lrand48() % 20000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    acted = drain(fds[0], 1000) || acted;
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << mode << " writer exited with " << WEXITSTATUS(status);
    return acted;
}

size_t entries(engine::Settings* s, const char* key) {
    return SavedEncoding::decodeIntList(s->getStringForKey(key, "")).size();
}

struct KillCase {
    const char* mode;
    // Checks the stored keys after a kill; explains what disagrees.
    std::function<void(engine::Settings*)> check;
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
        if (runAndKill(env.writableDir(), c.mode))
            ++acted;
        engine::Settings::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(env.writableDir());
        engine::Settings* s = engine::Settings::getInstance();
        ASSERT_FALSE(s->isVolatile());
        c.check(s);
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
                 [](engine::Settings* s) {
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
                 [](engine::Settings* s) {
                     const int frontier = s->getIntegerForKey("CurrentLevel", 1);
                     if (!s->hasKey("CurrentLevel"))
                         return;
                     EXPECT_EQ(entries(s, "LevelStars"), static_cast<size_t>(frontier));
                     EXPECT_EQ(entries(s, "LevelScore"), static_cast<size_t>(frontier));
                     EXPECT_EQ(s->getIntegerForKey("S_CurOpenChapterNum", 1), (frontier + 19) / 20)
                         << "frontier " << frontier;
                 }}),
    [](const auto& info) { return std::string(info.param.mode); });

} // namespace
