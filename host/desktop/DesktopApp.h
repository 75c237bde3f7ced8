// DesktopApp: the game on a desktop. Opens the window (480 x 854, titled "Lanternfall"; design
// 720 x 1280 kept to the full width) or runs headless, sets up the engine over the built content,
// opens the level on the board with its HUD, and runs the 60 fps frame loop with the mouse as
// finger. It can record what the player does, replay a recording (window or headless: both end
// in the same state), save screenshots of chosen frames and measure the CPU time per frame.
//
// Determinism: a recorded or replayed run seeds lrand48 from the recording and pins the game
// clock to the recorded start, advancing it by exactly 1/60 s per frame; inputs are injected
// between frames at the recorded frame. Replays play no sound, so that nothing a sound device
// answers can reach the game.
//
// Until the start-up and screens exist this is the whole shell: it loads the data tables and the
// piece atlas itself and goes straight to the level.
//
// Depends on: the SDL backend (engine_sdl), the play library (GamePlayLayer, LevelController),
// the run-data tables, Math (seed), GameClock.
#pragma once

#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "InputRecording.h"
#include "engine/Application.h"
#include "engine/base/Types.h"

class DesktopHost;
class GamePlayLayer;
class LevelController;
class PlayHud;
namespace engine {
namespace sdl {
class SdlWindow;
class SdlRenderer;
}
}

class DesktopApp : public engine::Application {
public:
    static constexpr int kWindowWidth = 480;
    static constexpr int kWindowHeight = 854;
    static constexpr unsigned int kDefaultHeadlessFrames = 600;

    explicit DesktopApp(const DesktopOptions& options);
    ~DesktopApp() override;

    // The whole program: 0 when it ran, 1 when it could not start (the reason is printed).
    int run();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void requestQuit() { _quit = true; }

private:
    bool setUpFiles();
    bool buildScene();
    // Where the board in view lies in the play layer (design units; empty without a board).
    static engine::Rect boardRectInLayer(LevelController* controller);
    // Moves the play layer so that the board in view sits in the middle of the screen under the HUD.
    void placeBoardInView(LevelController* controller, const engine::Size& visible);
    void tearDown();

    DesktopOptions _options;
    std::string _resources;
    std::string _tempDir;  // writable dir of a replay or headless run, removed at the end
    InputRecording _replay;
    bool _replaying = false;
    long _seed = 0;
    int64_t _clockStart = 0;
    bool _pinClock = false;
    int _level = 1;
    bool _quit = false;
    std::string _startError;

    std::unique_ptr<DesktopHost> _host;
    std::unique_ptr<engine::sdl::SdlWindow> _window;
    engine::sdl::SdlRenderer* _renderer = nullptr;  // owned by the director
    GamePlayLayer* _playLayer = nullptr;            // owned by the scene
    PlayHud* _hud = nullptr;                        // owned by the scene
};
