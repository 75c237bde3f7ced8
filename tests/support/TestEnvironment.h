// TestEnvironment: a clean engine for one test or one tool run. Construction tears down whatever a
// previous user left (director, scenes, pools, caches, audio record, files, settings, host calls,
// pinned clock), points FileUtils at the built resources and at a fresh writable directory, and
// sets a 720 x 1280 frame and design size. Destruction tears everything down again and deletes
// the writable directory. Used by tests (as a fixture member) and by headless tools.
#pragma once

#include <string>

namespace lftest {

class TestEnvironment {
public:
    // resourceDir: where the compiled content is; "" takes $LANTERNFALL_RESOURCES (may be unset).
    explicit TestEnvironment(const std::string& resourceDir = "");
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    const std::string& writableDir() const { return _writableDir; }
    const std::string& resourceDir() const { return _resourceDir; }

    // Resets every engine singleton (test hook; also used between cases without a new object).
    static void resetEngine();
    // A new empty directory under the system temp dir, with a trailing '/'.
    static std::string makeTempDir(const std::string& tag);
    static void removeDir(const std::string& path);

private:
    std::string _resourceDir;
    std::string _writableDir;
};

} // namespace lftest
