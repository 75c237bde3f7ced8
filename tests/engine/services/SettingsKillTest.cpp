// A writer process is killed at random moments; every write it had reported as done must be in
// the store afterwards, and the store must open cleanly.
#include "engine/FileUtils.h"
#include "engine/Settings.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string integrityCheck(const std::string& db) {
    sqlite3* conn = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(conn, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(conn);
    return verdict;
}

// Reads 4-byte reports until the deadline (poll timeout in ms) passes or the pipe ends; keeps
// the last complete one.
void readReports(int fd, int timeoutMs, std::string& pending, int& last) {
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return;
        pending.append(buf, static_cast<size_t>(n));
        size_t whole = pending.size() / sizeof(int) * sizeof(int);
        if (whole)
            std::memcpy(&last, pending.data() + whole - sizeof(int), sizeof(int));
        pending.erase(0, whole);
        if (timeoutMs > 0)
            timeoutMs = 0; // after the first wake-up only drain what is there
    }
}

TEST(SettingsKill, CommittedWritesSurviveSigkill) {
    lftest::TempDir dir;
    const std::string db = dir.path() + "settings.db";
    engine::FileUtils::getInstance()->setWritablePath(dir.path());
    srand48(20240611);

    int highest = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            std::string path = dir.path();
            ::execl(SETTINGS_KILL_WRITER, SETTINGS_KILL_WRITER, path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);

        // Sometimes before the writer has opened the store, mostly in the middle of its writes.
        int waitMs = static_cast<int>(lrand48() % 60);
        int last = 0;
        std::string pending;
        int elapsed = 0;
        while (elapsed < waitMs) {
            int slice = waitMs - elapsed < 5 ? waitMs - elapsed : 5;
            ::usleep(static_cast<useconds_t>(slice) * 1000);
            readReports(fds[0], 0, pending, last);
            elapsed += slice;
        }
        // On a busy machine the writer may not have written by then in any round; the last round
        // waits for its first report, so the run always kills a writer in the middle of its work.
        if (round == 19 && highest == 0 && last == 0) readReports(fds[0], 10000, pending, last);
        ::usleep(static_cast<useconds_t>(lrand48() % 1000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        readReports(fds[0], 1000, pending, last); // what was reported before the kill, to EOF
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

        engine::Settings::destroyInstance();
        engine::Settings* s = engine::Settings::getInstance();
        ASSERT_FALSE(s->isVolatile());
        int k[4];
        for (int i = 0; i < 4; ++i)
            k[i] = s->getIntegerForKey("k" + std::to_string(i), 0);
        EXPECT_GE(k[3], last);
        EXPECT_GE(k[3], highest); // nothing reported in an earlier round went missing either
        // Written in order, one commit each: an earlier key is never behind a later one.
        EXPECT_TRUE(k[0] >= k[1] && k[1] >= k[2] && k[2] >= k[3] && k[0] - k[3] <= 1)
            << k[0] << " " << k[1] << " " << k[2] << " " << k[3];
        engine::Settings::destroyInstance();
        EXPECT_EQ(integrityCheck(db), "ok");
        EXPECT_NE(::access((db + ".corrupt-1").c_str(), F_OK), 0);
        if (last > highest)
            highest = last;
    }
    EXPECT_GT(highest, 0) << "the writer never got to write";
    engine::FileUtils::destroyInstance();
}

} // namespace
