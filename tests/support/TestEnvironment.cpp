// TestEnvironment; see TestEnvironment.h.
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GameClock.h"
#include "engine/HostCalls.h"
#include "engine/Settings.h"
#include "engine/base/PoolManager.h"

namespace lftest {

// Search paths, the writable path and sizes set earlier do not outlive this call, so the
// constructor runs it before it configures anything.
void TestEnvironment::resetEngine() {
    engine::Director::resetInstance();
    engine::PoolManager::destroyInstance();
    engine::AudioEngine::reset();
    engine::AudioEngine::setRecording(true);  // tests read what was played
    engine::Settings::destroyInstance();
    engine::HostCalls::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::GameClock::useSystemClock();
}

std::string TestEnvironment::makeTempDir(const std::string& tag) {
    namespace fs = std::filesystem;
    // The error_code overloads report failure in ec where the plain ones would throw.
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / ("lanternfall-" + tag + "-XXXXXX")).string();
    // mkdtemp picks a name nobody else holds, so parallel test processes never share a dir.
    std::string buffer = pattern;
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer; tag "test"
    // under /tmp gives /tmp/lanternfall-test- plus six characters. On failure the result is "",
    // without the usual slash.
    if (!::mkdtemp(buffer.data())) return "";
    return buffer + "/";
}

void TestEnvironment::removeDir(const std::string& path) {
    // makeTempDir returns "" when it fails, so an empty path here means there is nothing to
    // delete.
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

TestEnvironment::TestEnvironment(const std::string& resourceDir) {
    resetEngine();
    _resourceDir = resourceDir;
    if (_resourceDir.empty()) {
        if (const char* env = std::getenv("LANTERNFALL_RESOURCES")) _resourceDir = env;
    }
    // Later code can append a file name directly; an empty path stays empty rather than turning
    // into the root directory.
    if (!_resourceDir.empty() && _resourceDir.back() != '/') _resourceDir += '/';
    _writableDir = makeTempDir("test");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(_resourceDir.empty() ? std::vector<std::string>{} : std::vector<std::string>{_resourceDir});
    // If no temporary directory could be made, FileUtils keeps its own default path.
    if (!_writableDir.empty()) files->setWritablePath(_writableDir);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(720.f, 1280.f);
    director->setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::SHOW_ALL);
}

TestEnvironment::~TestEnvironment() {
    // The engine goes down first, while its writable directory still exists.
    resetEngine();
    removeDir(_writableDir);
}

} // namespace lftest
