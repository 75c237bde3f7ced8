// Launch to the cover drawn, measured from process start: the desktop app is started on one core
// with a UI script that waits for the cover form and quits, and the wall time of the whole
// process is taken (start-up, the preload steps, the first cover frame, exit). The frames run
// unpaced, as the UI driver runs them, so the preload's half-second wait costs its frames, not
// its half second. Headless, and in a window on a private Xvfb when one is installed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kApp = LANTERNFALL_DESKTOP_APP;
const char* const kResources = LANTERNFALL_RESOURCES;

std::string scriptPath() {
    static std::string path;
    if (path.empty()) {
        char name[] = "/tmp/lanternfall-bench-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path = name;
        std::ofstream(path) << "until cover_1 10\nquit\n";
    }
    return path;
}

// Runs the app once; the wall time in seconds, or -1 when it failed. *cpuSeconds: the child's
// user and system time (on a busy machine the wall time also holds the waits for a core).
double launchOnce(bool headless, const std::string& display, double* cpuSeconds) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        sched_setaffinity(0, sizeof one, &one);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        const std::string script = scriptPath();
        std::vector<const char*> argv = {kApp, "--resources", kResources, "--script", script.c_str()};
        if (headless) argv.push_back("--headless");
        argv.push_back(nullptr);
        execv(kApp, const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

class Xvfb {
public:
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "/usr/bin/Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (_pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) _display = ":" + number;
    }
    ~Xvfb() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

void runLaunches(benchmark::State& state, bool headless, const std::string& display) {
    double cpu = 0.0;
    for (auto _ : state) {
        double cpuSeconds = 0.0;
        const double seconds = launchOnce(headless, display, &cpuSeconds);
        if (seconds < 0) {
            state.SkipWithError("the app did not reach the cover");
            break;
        }
        cpu += cpuSeconds;
        state.SetIterationTime(seconds);
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
}

void BM_LaunchToCoverHeadless(benchmark::State& state) { runLaunches(state, true, ""); }

void BM_LaunchToCoverWindow(benchmark::State& state) {
    static Xvfb server;
    if (server.display().empty()) {
        state.SkipWithError("Xvfb is not installed");
        for (auto _ : state) {}
        return;
    }
    runLaunches(state, false, server.display());
}

} // namespace

BENCHMARK(BM_LaunchToCoverHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LaunchToCoverWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
