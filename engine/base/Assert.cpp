// The failure of an ENGINE_ASSERT: one error line, then abort.

#include "engine/base/Assert.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    logAt(LogLevel::Error, "assertion failed at %s:%d: %s (%s)", file, line, message, condition);
    std::abort();
}

} // namespace engine
