// ENGINE_ASSERT(condition, message): an invariant check that is active in the development and
// test builds (LANTERNFALL_ASSERTS, on unless the build type is Release or MinSizeRel) and absent
// from the release the player gets. A failed check logs one line with the place, the condition
// and the message, then aborts, so a test that breaks an invariant stops where it broke. In the
// release the code after the check keeps its own safe fallback: the condition is not evaluated.
#pragma once

namespace engine {

[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);

} // namespace engine

#if defined(LANTERNFALL_ASSERTS) && LANTERNFALL_ASSERTS
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::assertFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(condition, message) static_cast<void>(0)
#endif
