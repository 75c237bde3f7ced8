// Logging: printf-style lines to stderr with a level tag, filtered by a minimum level, and an
// optional in-memory capture for tests. One mutex guards the level, the capture buffer and the
// write, so lines from the HTTP worker never interleave with the main thread's.
// Depends on: the C library only.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool capturing = false;
    std::vector<std::string> captured;

    LogState() {
        const char* env = std::getenv("ENGINE_LOG");
        if (env && std::strcmp(env, "debug") == 0)
            level = LogLevel::Debug;
    }
};

LogState& state() {
    static LogState s;
    return s;
}

const char* tagOf(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "D";
    case LogLevel::Info:
        return "I";
    case LogLevel::Warn:
        return "W";
    case LogLevel::Error:
        return "E";
    }
    return "?";
}

void emit(LogLevel level, const char* format, va_list args) {
    char small[512];
    std::string line;
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&line[0], line.size(), format, args);
        line.resize(static_cast<size_t>(n));
    }
    // Callers written for consoles often end their format with a newline; a line is a line.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();

    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Captured lines are kept whatever the print level, so a test can assert on a debug line too.
    if (s.capturing)
        s.captured.push_back(line);
    if (level < s.level)
        return;
    std::fprintf(stderr, "[%s] %s\n", tagOf(level), line.c_str());
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Info, format, args);
    va_end(args);
}

void logAt(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(level, format, args);
    va_end(args);
}

void logStartCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captured.clear();
    s.capturing = true;
}

std::vector<std::string> logStopCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capturing = false;
    std::vector<std::string> out;
    out.swap(s.captured);
    return out;
}

void logSetLevel(LogLevel level) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.level = level;
}

} // namespace engine
