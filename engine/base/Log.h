// Logging. printf-style lines to stderr (and, in tests, to a capture buffer so a test can assert
// that a refusal was logged). Thread-safe: the HTTP worker logs too.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Test hooks: while capturing, every line is also kept in memory.
void logStartCapture();
std::vector<std::string> logStopCapture();
// Lines below this level are not printed (default Info; ENGINE_LOG=debug lowers it).
void logSetLevel(LogLevel level);

} // namespace engine

#define ENGINE_LOG(...) ::engine::log(__VA_ARGS__)
