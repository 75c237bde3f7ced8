/*
 * Runs the game in a desktop process, with or without a window, from launch to exit code. run()
 * settles the mode first (play, level jump, recording, replay or script), because the writable
 * folder, the pinned clock and the sound all depend on it, then sets up the files, installs the
 * view factory and starts the game's launch handler, which calls back into openView(). After that
 * either the script driver takes over, or run() brings up a level if one was asked for and drives
 * its own frame loop, feeding live or recorded input. A null _window is what marks a headless run
 * to the code here. The destructor does the tear-down, so the early returns of run() need no
 * clean-up of their own.
 */
#include "DesktopApp.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "DesktopHost.h"
#include "GameSummary.h"
#include "StoreNotice.h"
#include "UiDriver.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GameClock.h"
#include "engine/HostCalls.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/backend/sdl/FrameLoop.h"
#include "engine/backend/sdl/InputDispatch.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/PoolManager.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "progress/LevelManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/Math.h"
#include "screens/AppDelegate.h"
#include "screens/SceneNumbers.h"
#include "screens/Scenes.h"

#ifndef LANTERNFALL_DEFAULT_RESOURCES
// Used only when the options name no resource folder; a build may define its own value first. A
// relative path like this one is taken from the current directory.
#define LANTERNFALL_DEFAULT_RESOURCES "Resources"
#endif

using engine::sdl::FrameLoop;
using engine::sdl::InputEvent;

namespace {
const char* const kNoDisplay = "no display: run under Xvfb (xvfb-run ./lanternfall play) or use --headless";
// A script run's clock: a fixed moment, so that two runs of one script see the same days.
constexpr int64_t kScriptClockMicros = 1767268800LL * 1000000LL; // 2026-01-01 12:00 UTC

// stat follows symbolic links, so a link to a folder counts as a folder; a path that cannot be
// read counts as none.
bool isDirectory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdtemp rewrites the six X in the buffer of name and creates the folder, so name holds the real
// path afterwards. Answers "" on failure, otherwise the path with a closing slash, as
// setWritablePath() is given it elsewhere.
std::string makeTempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / "lanternfall-desktop-XXXXXX").string();
    if (!::mkdtemp(name.data())) return "";
    return name + "/";
}

// The time is worked out from the whole frame count, not summed frame by frame, so rounding never
// piles up: 1 frame gives 16667, 2 give 33333, 3 give 50000 and 60 give exactly 1000000, where
// adding 16667 sixty times would give 1000020.
int64_t frameMicros(unsigned int frames) {
    return static_cast<int64_t>(std::llround(static_cast<double>(frames) * 1e6 / 60.0));
}
} // namespace

DesktopApp::DesktopApp(const DesktopOptions& options) : _options(options) {}

DesktopApp::~DesktopApp() { tearDown(); }

// Reads _replaying, so run() must have settled the mode before calling it. A save folder given in
// the options wins over the temporary one, even for a replay or a script.
bool DesktopApp::setUpFiles() {
    _resources = _options.resources.empty() ? std::string(LANTERNFALL_DEFAULT_RESOURCES) : _options.resources;
    if (!isDirectory(_resources)) {
        std::fprintf(stderr, "lanternfall-desktop: no resources at %s (build the content target first)\n", _resources.c_str());
        return false;
    }
    // The search path is made absolute: the texture cache reads a picture's header through the
    // path it has already resolved, and a relative one would be looked up under the search path a
    // second time, leaving every picture at the default size.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(_resources, ec);
    if (!ec) _resources = absolute.lexically_normal().string();
    // The closing slash matters beyond the search path: DesktopHost::start() appends
    // "host/desktop_host.cfg" straight to this string.
    if (!_resources.empty() && _resources.back() != '/') _resources += '/';
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({_resources});
    if (!_options.saveDir.empty()) {
        // The error code is not looked at; the directory test that follows decides, which also
        // covers a folder that was there already.
        std::filesystem::create_directories(_options.saveDir, ec);
        if (!isDirectory(_options.saveDir)) {
            std::fprintf(stderr, "lanternfall-desktop: cannot make the save folder %s\n", _options.saveDir.c_str());
            return false;
        }
        std::string dir = _options.saveDir;
        if (dir.back() != '/') dir += '/';
        files->setWritablePath(dir);
        return true;
    }
    // A replay, headless or script run must not read or change the player's saved game.
    if (_replaying || _options.headless || !_options.scriptFile.empty()) {
        _tempDir = makeTempDir();
        if (_tempDir.empty()) {
            std::fprintf(stderr, "lanternfall-desktop: cannot make a temporary directory\n");
            return false;
        }
        files->setWritablePath(_tempDir);
    }
    // In plain windowed play without a save folder, the writable path is left as FileUtils has it.
    return true;
}

// Called through the view factory while the launch handler runs, so a failure is kept in
// _startError for run() to print once the handler has returned.
bool DesktopApp::openView(const std::string& title, int width, int height) {
    if (_options.headless) return true; // a frame of that size, nothing drawn
    _window = std::make_unique<engine::sdl::SdlWindow>();
    std::string error;
    auto opened = _window->open(title, width, height, &error);
    if (opened != engine::sdl::SdlWindow::OpenResult::OK) {
        _startError = opened == engine::sdl::SdlWindow::OpenResult::NO_DISPLAY ? kNoDisplay
                                                                                : "the window does not open: " + error;
        // A window that failed to open must not stay behind: the rest of the class takes a
        // non-null _window for one that can be drawn to and polled.
        _window.reset();
        return false;
    }
    auto renderer = std::make_unique<engine::sdl::SdlRenderer>(_window->renderer(), _window->pixelWidth(),
                                                                _window->pixelHeight(), _window->driverName() == "software");
    renderer->setClearColor(engine::Color4B(16, 10, 36, 255));
    // The plain pointer is taken before ownership moves to the director. It serves the benchmark
    // figures only and is cleared in tearDown() after the director is reset.
    _renderer = renderer.get();
    engine::Director::getInstance()->setRenderer(std::move(renderer));
    // Recorded, replayed, scripted and measured runs stay silent, so that nothing a sound device
    // answers can reach the game.
    if (!_replaying && _options.recordFile.empty() && _options.scriptFile.empty() && _options.benchFrames == 0) {
        if (auto audio = engine::sdl::SdlAudioBackend::create()) engine::AudioEngine::setBackend(std::move(audio));
    }
    return true;
}

// Null when there is no director, no running scene or a scene of another kind, so callers can use
// it at any stage, including tear-down.
quill::GameScene* DesktopApp::runningGameScene() {
    engine::Director* director = engine::Director::peekInstance();
    return director ? dynamic_cast<quill::GameScene*>(director->getRunningScene()) : nullptr;
}

void DesktopApp::keepStoreNoticeOnScreen() {
    if (!_storeNotice) return;
    // Counts calls, one per frame, not real time. If kSeconds were 5, the notice would stay for
    // 300 calls and go on the 301st. Frames without a running scene count too.
    if (++_storeNoticeFrames > static_cast<unsigned int>(StoreNotice::kSeconds * 60.f)) {
        _storeNotice->removeFromParent();
        _storeNotice = nullptr;
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || _storeNotice->getParent() == scene) return;
    // _storeNotice keeps its own reference, so the notice survives between leaving the old scene
    // and joining the new one. It is detached without cleanup because it goes on being shown.
    _storeNotice->removeFromParentAndCleanup(false);
    scene->addChild(_storeNotice.get(), 200);
}

// Builds a fresh loop for a single frame and does not touch the game clock, so under a pinned
// clock the start-up frames all see the same moment.
bool DesktopApp::stepFrame(const std::string& screenshotPath, bool* shotSaved) {
    FrameLoop loop;
    FrameLoop::Callbacks callbacks;
    std::unique_ptr<engine::sdl::SdlInput> input;
    if (_window) input = std::make_unique<engine::sdl::SdlInput>(*_window);
    callbacks.beforeFrame = [&](unsigned int) {
        keepStoreNoticeOnScreen();
        if (!input) return true;
        std::vector<InputEvent> events;
        // Only a quit is taken from the polled events; the rest are dropped, so mouse movements
        // during the start-up or a script do not reach the game.
        input->poll(events);
        for (const InputEvent& e : events)
            if (e.kind == InputEvent::Kind::QUIT) _quit = true;
        return !_quit;
    };
    callbacks.afterDraw = [&](unsigned int) {
        if (screenshotPath.empty()) return;
        // Without a window saved is false, so a caller that asked for a picture learns it has
        // none. *shotSaved is left untouched when no path was given or the frame was never drawn.
        const bool saved = _window && _window->saveScreenshot(screenshotPath);
        if (shotSaved) *shotSaved = saved;
    };
    callbacks.present = [&] {
        if (_window) _window->present();
    };
    // One frame run means success; a beforeFrame that answered false stops the loop before it
    // counts one.
    return loop.run(1, callbacks) == 1;
}

bool DesktopApp::enterLevel() {
    qc::GameStateManager* states = qc::GameStateManager::getInstance();
    unsigned int frames = 0;
    while (states->getCurrentGameState() != SceneNumber::Cover) {
        // The counter is tested before it grows, so exactly kMaxStartupFrames frames may run; the
        // next pass gives up.
        if (frames++ >= kMaxStartupFrames || !stepFrame()) {
            _startError = "the start-up did not reach the cover";
            return false;
        }
    }
    // Seeded here and not at launch, so that random numbers drawn during the start-up, however
    // many frames it took, cannot shift the ones the level draws.
    Math::randomize(_seed);
    LevelManager::getInstance()->setCurLevel(_level);
    if (!states->setGameState(SceneNumber::Game, false)) {
        _startError = "level " + std::to_string(_level) + " does not start: " + quill::GameScene::lastStartError();
        return false;
    }
    // The frame that puts the game scene on screen still belongs to the start-up.
    return stepFrame() && runningGameScene() != nullptr;
}

int DesktopApp::run() {
    if (!_options.replayFile.empty()) {
        if (!_replay.load(_options.replayFile)) return 1;
        // The flag is set only after the recording has loaded, and from then on decides the
        // temporary save folder, the silence and the source of input. Seed, clock and level come
        // from the recording; a level in the options is not used.
        _replaying = true;
        _seed = _replay.seed;
        _clockStart = _replay.clockMicros;
        _level = _replay.level;
        _pinClock = true;
        _levelJump = true;
    } else {
        _level = _options.level;
        const bool scripted = !_options.scriptFile.empty();
        _clockStart = scripted ? kScriptClockMicros : engine::GameClock::nowMicros();
        // The remainder lies between 0 and 2147483646, so it also fits where long has 32 bits. A
        // clock of 2147483650, for example, gives 3.
        _seed = static_cast<long>(_clockStart % 2147483647LL);
        _pinClock = !_options.recordFile.empty() || scripted;
        // A script starts from the launch and finds its own way through the screens, so it takes
        // precedence over a level asked for in the options.
        _levelJump = !scripted && (_options.levelGiven || !_options.recordFile.empty());
    }
    if (!setUpFiles()) return 1;
    // Pinned before the launch handler runs, so the start-up already sees the fixed time.
    if (_pinClock) engine::GameClock::setFixed(_clockStart);
    if (_options.headless && !_options.screenshots.empty())
        std::fprintf(stderr, "lanternfall-desktop: --screenshot needs a window; ignored with --headless\n");

    // Must be in place before applicationDidFinishLaunching(), which asks for the view. It
    // captures this and is therefore cleared in tearDown().
    engine::Application::viewFactory() = [this](const std::string& title, int w, int h) { return openView(title, w, h); };
    // The host's methods answer from here on; on a phone "onQuit" shows the host's leave prompt,
    // the desktop simply leaves.
    _host = std::make_unique<DesktopHost>();
    _host->start(_resources, [this] { requestQuit(); });
    _delegate = std::make_unique<AppDelegate>();
    _delegate->applicationDidFinishLaunching();
    // Opening the store here also takes the start-up backup of the player's saved game.
    _storeNotice = StoreNotice::createIfStoreIsVolatile(engine::Director::getInstance()->getVisibleSize());
    // Picks up a failure that openView() left behind while the launch handler was running.
    if (!_startError.empty()) {
        std::fprintf(stderr, "%s\n", _startError.c_str());
        return 1;
    }

    if (!_options.scriptFile.empty()) {
        UiDriver driver(*this, _options.json);
        return driver.runFile(_options.scriptFile);
    }

    if (_levelJump && !enterLevel()) {
        std::fprintf(stderr, "lanternfall-desktop: %s\n", _startError.c_str());
        return 1;
    }

    InputRecorder recorder;
    // Opened after enterLevel(), so frame 0 of the recording is the first frame of the level.
    // Without a record file the recorder stays unopened, though add() and finish() are still
    // called on it below.
    if (!_options.recordFile.empty() && !recorder.open(_options.recordFile, _seed, _clockStart, _level)) return 1;

    // Zero means no limit, so each step either takes the smaller of two limits or adopts the only
    // one. With 300 frames asked for, a benchmark of 120 stops at 120; a replay ending at 500 with
    // nothing else set stops at 500. A headless run has no window to close, so it gets 600 frames
    // if nothing limits it.
    unsigned int limit = _options.frames;
    if (_options.benchFrames > 0) limit = limit ? std::min(limit, _options.benchFrames) : _options.benchFrames;
    if (_replaying) limit = limit ? std::min(limit, _replay.endFrame) : _replay.endFrame;
    if (limit == 0 && _options.headless) limit = kDefaultHeadlessFrames;

    std::unique_ptr<engine::sdl::SdlInput> input;
    if (_window) input = std::make_unique<engine::sdl::SdlInput>(*_window);
    std::vector<InputEvent> events;
    size_t nextReplayed = 0;

    FrameLoop loop;
    // Only a live window is held to real time. Replays, benchmarks and headless runs go as fast as
    // they can, and the pinned clock keeps a replay's game time right all the same.
    loop.setPaced(_window && !_replaying && _options.benchFrames == 0);
    FrameLoop::Callbacks callbacks;
    callbacks.beforeFrame = [&](unsigned int frame) {
        // The loop counts frames from 1, while recordings and the clock count frames already
        // finished. In the first frame ran is 0, so the clock stands exactly at _clockStart.
        const unsigned int ran = frame - 1;
        if (_pinClock) engine::GameClock::setFixed(_clockStart + frameMicros(ran));
        keepStoreNoticeOnScreen();
        events.clear();
        if (input) input->poll(events);
        for (const InputEvent& e : events) {
            if (e.kind == InputEvent::Kind::QUIT) {
                _quit = true;
                // A quit is neither recorded nor dispatched; the other events of this batch are
                // still handled, and then the loop stops. Closing the window ends a replay too.
                continue;
            }
            if (_replaying) continue;  // the recording plays; the mouse only watches
            recorder.add(ran, e);
            engine::sdl::dispatchInput(e);
        }
        // Delivers all events due by now, in the order of the recording, which must be ascending
        // by frame. An event stored with frame 5 arrives before the sixth frame, the same point at
        // which it was recorded. The test is "no later than", so one with an earlier number is not
        // left blocking the queue.
        while (_replaying && nextReplayed < _replay.events.size() && _replay.events[nextReplayed].frame <= ran) {
            const InputEvent& e = _replay.events[nextReplayed++].event;
            if (e.kind == InputEvent::Kind::QUIT) _quit = true;
            else engine::sdl::dispatchInput(e);
        }
        return !_quit;
    };
    // A screenshot asked for and not written fails the run: a script checking pictures must not
    // take a missing one for success.
    int screenshotsFailed = 0;
    callbacks.afterDraw = [&](unsigned int frame) {
        if (!_window) return;
        for (const DesktopOptions::Screenshot& shot : _options.screenshots) {
            // These frame numbers count from 1, unlike ran: a screenshot of frame 1 shows the
            // first frame drawn. Several pictures may name the same frame, each with its own path.
            if (shot.frame != frame) continue;
            if (_window->saveScreenshot(shot.path)) {
                std::fprintf(stdout, "screenshot frame=%u %s\n", frame, shot.path.c_str());
            } else {
                std::fprintf(stderr, "lanternfall-desktop: screenshot frame %u could not be written to %s\n", frame,
                             shot.path.c_str());
                ++screenshotsFailed;
            }
        }
    };
    callbacks.present = [&] {
        if (_window) _window->present();
    };

    const unsigned int ran = loop.run(limit, callbacks);
    // Hands over the number of frames really run; a replay uses the recording's end frame as its
    // limit.
    recorder.finish(ran);

    // The player may have left the level by now, so scene, layer and controller can each be null;
    // the final line then falls back on the level the run was set to.
    quill::GameScene* game = runningGameScene();
    GamePlayLayer* layer = game ? game->getPlayLayer() : nullptr;
    LevelController* controller = layer ? layer->getLevelController() : nullptr;
    std::fprintf(stdout, "scene %d\n", qc::GameStateManager::getInstance()->getCurrentGameState());
    if (_options.printBoard) GameSummary::printBoard(controller, stdout);
    std::fprintf(stdout, "%s\n", GameSummary::finalLine(controller, game ? game->getLevelNumber() : _level, ran).c_str());
    if (_options.benchFrames > 0) {
        FrameLoop::Distribution d = FrameLoop::distribution(loop.frameCpuMillis());
        std::fprintf(stdout, "bench frames=%zu cpu_ms median=%.3f p90=%.3f p99=%.3f max=%.3f renderer=%s", d.count, d.median,
                     d.p90, d.p99, d.max, _window ? _window->driverName().c_str() : "headless");
        FrameLoop::Distribution t = FrameLoop::distribution(loop.frameThreadMillis());
        std::fprintf(stdout, " main_thread_ms median=%.3f p90=%.3f p99=%.3f max=%.3f", t.median, t.p90, t.p99, t.max);
        if (_renderer)
            std::fprintf(stdout, " triangles=%zu calls=%zu copies=%zu", _renderer->lastFrameStats().triangles,
                         _renderer->lastFrameStats().calls, _renderer->lastFrameStats().copies);
        std::fprintf(stdout, "\n");
    }
    std::fflush(stdout);
    return screenshotsFailed > 0 ? 1 : 0;
}

void DesktopApp::tearDown() {
    // Scenes first (their nodes may stop sounds), then the renderer, before its window goes; the
    // game's singletons last, as a process exit would leave them.
    if (quill::GameScene* game = runningGameScene())
        if (game->getPlayLayer()) game->getPlayLayer()->deleteLevelController();
    // The reference is let go while the director still exists, and the host is stopped before the
    // director is reset, because stopping it looks for an overlay in the running scene.
    _storeNotice = nullptr;
    if (_host) _host->stop();
    _host.reset();
    if (engine::Director::peekInstance()) engine::Director::resetInstance();
    engine::PoolManager::destroyInstance();
    _renderer = nullptr;
    engine::AudioEngine::reset();
    // The settings store closes here, so everything saved is on disk when the process ends.
    engine::Settings::destroyInstance();
    engine::HostCalls::destroyInstance();
    engine::FileUtils::destroyInstance();
    if (_window) _window->close();
    _window.reset();
    _delegate.reset();
    engine::Application::viewFactory() = nullptr;
    // The fixed time is set on GameClock itself, not on this object, so it must be undone for
    // whatever runs later in the process.
    if (_pinClock) engine::GameClock::useSystemClock();
    if (!_tempDir.empty()) {
        std::error_code ec;
        // The form with an error code does not throw on a file that cannot be removed, which
        // matters because this runs from the destructor.
        std::filesystem::remove_all(_tempDir, ec);
        _tempDir.clear();
    }
}
