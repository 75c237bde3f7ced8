// XvfbServer: a private X server for tests that need a window. Xvfb picks a free display number
// itself (-displayfd), so tests running side by side never race for one; the server is stopped
// (by its own pid) when the object goes. runUnderXvfb: for a gtest binary without a display, runs
// the named tests again in a child process on such a server and reports how that went; the child
// does the real checks. Leak checks are off in that child: SDL and the X libraries keep
// allocations until exit.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace lfdesktop {

class XvfbServer {
public:
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";
    static bool installed() { return access(kXvfb, X_OK) == 0; }

    XvfbServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (_pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) _display = ":" + number;
    }
    ~XvfbServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or "" when the server did not start.
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

enum class Where { HERE, DONE, SKIP };

// HERE: there is a display; run the checks now. DONE: they ran in a child on a private server
// (its failures are reported here). SKIP: no display and no Xvfb.
inline Where runUnderXvfb(const char* gtestFilter) {
    if (std::getenv("DISPLAY")) return Where::HERE;
    if (!XvfbServer::installed()) return Where::SKIP;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        ADD_FAILURE() << "cannot find this test program";
        return Where::DONE;
    }
    self[n] = '\0';
    XvfbServer server;
    if (server.display().empty()) {
        ADD_FAILURE() << "Xvfb did not start";
        return Where::DONE;
    }
    const std::string filter = std::string("--gtest_filter=") + gtestFilter;
    pid_t pid = fork();
    if (pid == 0) {
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        setenv("DISPLAY", server.display().c_str(), 1);
        execl(self, self, filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        ADD_FAILURE() << "the run under Xvfb did not finish";
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the run under Xvfb failed (its output is above)";
    }
    return Where::DONE;
}

// The whole of a window test's body: the checks run here on a display, or in a child under Xvfb,
// or the test is skipped where neither exists.
inline void runInWindow(const char* gtestFilter, void (*checks)()) {
    switch (runUnderXvfb(gtestFilter)) {
    case Where::HERE:
        checks();
        return;
    case Where::SKIP:
        GTEST_SKIP() << "no display and no Xvfb (Debian package xvfb)";
    case Where::DONE:
        return;
    }
}

} // namespace lfdesktop
