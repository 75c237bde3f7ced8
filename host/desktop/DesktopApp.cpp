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
#include "PlayHud.h"
#include "SwapInput.h"
#include "board/Board.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/FileUtils.h"
#include "engine/GameClock.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/sdl/FrameLoop.h"
#include "engine/backend/sdl/InputDispatch.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/base/PoolManager.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/Math.h"

#ifndef LANTERNFALL_DEFAULT_RESOURCES
#define LANTERNFALL_DEFAULT_RESOURCES "Resources"
#endif

using engine::sdl::FrameLoop;
using engine::sdl::InputEvent;

namespace {
const char* const kNoDisplay = "no display: run under Xvfb (xvfb-run ./lanternfall play) or use --headless";

bool isDirectory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string makeTempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / "lanternfall-desktop-XXXXXX").string();
    if (!::mkdtemp(name.data())) return "";
    return name + "/";
}

int64_t frameMicros(unsigned int frames) {
    return static_cast<int64_t>(std::llround(static_cast<double>(frames) * 1e6 / 60.0));
}
} // namespace

DesktopApp::DesktopApp(const DesktopOptions& options) : _options(options) {}

DesktopApp::~DesktopApp() { tearDown(); }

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
    if (!_resources.empty() && _resources.back() != '/') _resources += '/';
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({_resources});
    // A replay or headless run must not read or change the player's saved game.
    if (_replaying || _options.headless) {
        _tempDir = makeTempDir();
        if (_tempDir.empty()) {
            std::fprintf(stderr, "lanternfall-desktop: cannot make a temporary directory\n");
            return false;
        }
        files->setWritablePath(_tempDir);
    }
    return true;
}

bool DesktopApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    float w = static_cast<float>(_window ? _window->pixelWidth() : kWindowWidth);
    float h = static_cast<float>(_window ? _window->pixelHeight() : kWindowHeight);
    director->setFrameSize(w, h);
    director->setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FIXED_WIDTH);
    setAnimationInterval(FrameLoop::kFrameInterval);
    Math::randomize(_seed);
    _host = std::make_unique<DesktopHost>();
    _host->start(_resources, [this] { requestQuit(); });

    // The preload steps this shell needs: the data tables (piece records) and the piece atlas.
    qc::EditorDataManager::getInstance()->initGameDataWithFile("gamedata.bin");
    quill::RunDataManager::getInstance()->initDatas();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bubbles.plist");
    return buildScene();
}

bool DesktopApp::buildScene() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Scene* scene = engine::Scene::create();

    if (engine::Sprite* bg = engine::Sprite::create("img/gamebg.jpg")) {
        const engine::Size& s = bg->getContentSize();
        if (s.width > 0.f && s.height > 0.f) bg->setScale(std::max(visible.width / s.width, visible.height / s.height));
        bg->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        scene->addChild(bg, -10);
    }

    _playLayer = GamePlayLayer::create();
    scene->addChild(_playLayer, 0);
    director->runWithScene(scene);

    LevelController* controller = _playLayer->createLevelController(_level);
    if (!controller) {
        _startError = "level " + std::to_string(_level) + " cannot be loaded from " + _resources;
        return false;
    }
    if (!controller->startLevel()) {
        _startError = "level " + std::to_string(_level) + " does not start: " + controller->getStartFailure();
        return false;
    }
    placeBoardInView(controller, visible);
    SwapInput::attach(_playLayer);

    _hud = PlayHud::create(_playLayer, _level, visible);
    scene->addChild(_hud, 100);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        // No screens to go back to yet: the back key leaves the game, as it does from the menu.
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) requestQuit();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    return true;
}

engine::Rect DesktopApp::boardRectInLayer(LevelController* controller) {
    Board* board = controller ? controller->getCurrentBoard() : nullptr;
    if (!board) return engine::Rect();
    // Every board takes the same place when the view is on it: the view offset of its slot
    // cancels the slot's offset in the boards node. The board scales about the middle of its
    // layer, so its playing area is found through its transform rather than from its position.
    const float side = BoardGrid::kCols * BoardGrid::kCellSize;
    engine::Rect r = board->getNodeToParentTransform().applyToRect(engine::Rect(0.f, 0.f, side, side));
    r.origin.x += LevelController::viewX(controller->currentSlot);
    r.origin.y += LevelController::viewY(controller->currentSlot);
    return r;
}

void DesktopApp::placeBoardInView(LevelController* controller, const engine::Size& visible) {
    const engine::Rect r = boardRectInLayer(controller);
    if (r.size.width <= 0.f) return;
    // Centred across the width and in the height left under the HUD bar.
    const float areaTop = visible.height - PlayHud::kBarHeight;
    const float x = visible.width * 0.5f - (r.origin.x + r.size.width * 0.5f);
    const float y = areaTop * 0.5f - (r.origin.y + r.size.height * 0.5f);
    _playLayer->setPosition(std::round(x), std::round(y));
}

void DesktopApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    DesktopHost::enterBackground();
    engine::AudioEngine::pauseAll();
}

void DesktopApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::resumeAll();
    DesktopHost::enterForeground();
}

int DesktopApp::run() {
    if (!_options.replayFile.empty()) {
        if (!_replay.load(_options.replayFile)) return 1;
        _replaying = true;
        _seed = _replay.seed;
        _clockStart = _replay.clockMicros;
        _level = _replay.level;
        _pinClock = true;
    } else {
        _level = _options.level;
        _clockStart = engine::GameClock::nowMicros();
        _seed = static_cast<long>(_clockStart % 2147483647LL);
        _pinClock = !_options.recordFile.empty();
    }
    if (!setUpFiles()) return 1;
    if (_pinClock) engine::GameClock::setFixed(_clockStart);

    if (!_options.headless) {
        _window = std::make_unique<engine::sdl::SdlWindow>();
        std::string error;
        auto opened = _window->open("Lanternfall", kWindowWidth, kWindowHeight, &error);
        if (opened == engine::sdl::SdlWindow::OpenResult::NO_DISPLAY) {
            std::fprintf(stderr, "%s\n", kNoDisplay);
            return 1;
        }
        if (opened != engine::sdl::SdlWindow::OpenResult::OK) {
            std::fprintf(stderr, "lanternfall-desktop: the window does not open: %s\n", error.c_str());
            return 1;
        }
        auto renderer = std::make_unique<engine::sdl::SdlRenderer>(_window->renderer(), _window->pixelWidth(),
                                                                    _window->pixelHeight(),
                                                                    _window->driverName() == "software");
        renderer->setClearColor(engine::Color4B(16, 10, 36, 255));
        _renderer = renderer.get();
        engine::Director::getInstance()->setRenderer(std::move(renderer));
        if (!_replaying && _options.benchFrames == 0) {
            if (auto audio = engine::sdl::SdlAudioBackend::create()) engine::AudioEngine::setBackend(std::move(audio));
        }
    } else if (!_options.screenshots.empty()) {
        std::fprintf(stderr, "lanternfall-desktop: --screenshot needs a window; ignored with --headless\n");
    }

    if (!applicationDidFinishLaunching()) {
        std::fprintf(stderr, "lanternfall-desktop: %s\n", _startError.c_str());
        return 1;
    }

    InputRecorder recorder;
    if (!_options.recordFile.empty() && !recorder.open(_options.recordFile, _seed, _clockStart, _level)) return 1;

    unsigned int limit = _options.frames;
    if (_options.benchFrames > 0) limit = limit ? std::min(limit, _options.benchFrames) : _options.benchFrames;
    if (_replaying) limit = limit ? std::min(limit, _replay.endFrame) : _replay.endFrame;
    if (limit == 0 && _options.headless) limit = kDefaultHeadlessFrames;

    std::unique_ptr<engine::sdl::SdlInput> input;
    if (_window) input = std::make_unique<engine::sdl::SdlInput>(*_window);
    std::vector<InputEvent> events;
    size_t nextReplayed = 0;

    FrameLoop loop;
    loop.setPaced(_window && !_replaying && _options.benchFrames == 0);
    FrameLoop::Callbacks callbacks;
    callbacks.beforeFrame = [&](unsigned int frame) {
        const unsigned int ran = frame - 1;
        if (_pinClock) engine::GameClock::setFixed(_clockStart + frameMicros(ran));
        events.clear();
        if (input) input->poll(events);
        for (const InputEvent& e : events) {
            if (e.kind == InputEvent::Kind::QUIT) {
                _quit = true;
                continue;
            }
            if (_replaying) continue;  // the recording plays; the mouse only watches
            recorder.add(ran, e);
            engine::sdl::dispatchInput(e);
        }
        while (_replaying && nextReplayed < _replay.events.size() && _replay.events[nextReplayed].frame <= ran) {
            const InputEvent& e = _replay.events[nextReplayed++].event;
            if (e.kind == InputEvent::Kind::QUIT) _quit = true;
            else engine::sdl::dispatchInput(e);
        }
        return !_quit;
    };
    callbacks.afterDraw = [&](unsigned int frame) {
        if (!_window) return;
        for (const DesktopOptions::Screenshot& shot : _options.screenshots)
            if (shot.frame == frame && _window->saveScreenshot(shot.path))
                std::fprintf(stdout, "screenshot frame=%u %s\n", frame, shot.path.c_str());
    };
    callbacks.present = [&] {
        if (_window) _window->present();
    };

    const unsigned int ran = loop.run(limit, callbacks);
    recorder.finish(ran);

    LevelController* controller = _playLayer ? _playLayer->getLevelController() : nullptr;
    if (_hud) std::fprintf(stdout, "%s\n", _hud->statusLine().c_str());
    if (_options.printBoard) GameSummary::printBoard(controller, stdout);
    std::fprintf(stdout, "%s\n", GameSummary::finalLine(controller, _level, ran).c_str());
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
    return 0;
}

void DesktopApp::tearDown() {
    engine::Director* director = engine::Director::peekInstance();
    // Scenes first (their nodes may stop sounds), then the renderer, before its window goes.
    if (_playLayer) _playLayer->deleteLevelController();
    _playLayer = nullptr;
    _hud = nullptr;
    if (_host) _host->stop();
    _host.reset();
    if (director) {
        engine::Director::resetInstance();
        engine::PoolManager::destroyInstance();
    }
    _renderer = nullptr;
    engine::AudioEngine::reset();
    if (_window) _window->close();
    _window.reset();
    quill::RunDataManager::destroyInstance();
    qc::EditorDataManager::destroyInstance();
    engine::FileUtils::destroyInstance();
    if (_pinClock) engine::GameClock::useSystemClock();
    if (!_tempDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_tempDir, ec);
        _tempDir.clear();
    }
}
