// DesktopApp: the game on a desktop, in a window (mouse as finger) or headless with the same
// loop. It is the host: it makes the view when the game's launch handler asks for one (a window
// of the size the handler chooses, or a headless frame), answers the host calls a phone would
// through DesktopHost (simulated advertisements and purchases; "onQuit" leaves), and drives the
// frame loop at 1/60 s. The game itself starts as on a phone:
// AppDelegate, the preload scene, the cover.
//
// Modes:
//   - play: the start-up, then whatever the player does (60 fps in a window).
//   - --level N, --record, --replay: the start-up runs to the cover, then the game scene opens
//     level N. Frames of recordings, screenshots and --frames count from the first frame of the
//     level; a recorded or replayed run seeds lrand48 from the recording just before the level
//     opens and pins the game clock to the recorded start, advancing it by exactly 1/60 s per
//     frame of the level; replays play no sound.
//   - --script: the UI driver plays the screens by a script (UiDriver.h).
//
// Depends on: the SDL backend (engine_sdl), the screens (AppDelegate, scenes), the play library,
// LevelManager, Math (seed), GameClock, UiDriver.
#pragma once

#include "engine/base/RefPtr.h"

#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "InputRecording.h"
#include "StoreNotice.h"
#include "engine/base/Types.h"

class AppDelegate;
class DesktopHost;
namespace engine {
class Scene;
namespace sdl {
class SdlWindow;
class SdlRenderer;
}
}
namespace quill {
class GameScene;
}

class DesktopApp {
public:
    static constexpr unsigned int kDefaultHeadlessFrames = 600;
    // The start-up reaches the cover within this many frames, or the run is refused.
    static constexpr unsigned int kMaxStartupFrames = 600;

    explicit DesktopApp(const DesktopOptions& options);
    ~DesktopApp();

    // The whole program: 0 when it ran, 1 when it could not start (the reason is printed); a
    // script run answers the driver's code (0 passed, 1 a step failed, 2 unreadable script).
    int run();

    void requestQuit() { _quit = true; }
    bool quitRequested() const { return _quit; }

    // One frame as the loop runs it (window events, the director, presenting), unpaced; with a
    // path, the frame is saved there once drawn (window only; *shotSaved tells). False once the
    // window was closed. Used by the start-up phase and the UI driver.
    bool stepFrame(const std::string& screenshotPath = "", bool* shotSaved = nullptr);
    bool hasWindow() const { return static_cast<bool>(_window); }
    // The in-process host (null before the launch).
    DesktopHost* host() const { return _host.get(); }
    // The game scene running now, or null.
    static quill::GameScene* runningGameScene();

private:
    bool setUpFiles();
    bool openView(const std::string& title, int width, int height);
    // Frames until the cover runs; then level `_level` in the game scene.
    bool enterLevel();
    // Adds the HUD stand-in and the swap input to a new game scene.
    // Keeps the saving-is-off notice over whatever scene runs until its time is up: the start-up
    // changes scenes within the notice's seconds, and each new scene would drop it.
    void keepStoreNoticeOnScreen();
    void tearDown();

    DesktopOptions _options;
    std::string _resources;
    std::string _tempDir;  // writable dir of a replay, headless or script run, removed at the end
    InputRecording _replay;
    bool _replaying = false;
    bool _levelJump = false;
    long _seed = 0;
    int64_t _clockStart = 0;
    bool _pinClock = false;
    int _level = 1;
    bool _quit = false;
    std::string _startError;

    std::unique_ptr<DesktopHost> _host;
    std::unique_ptr<AppDelegate> _delegate;
    std::unique_ptr<engine::sdl::SdlWindow> _window;
    engine::sdl::SdlRenderer* _renderer = nullptr;  // owned by the director
    engine::RefPtr<StoreNotice> _storeNotice;        // null when the store saves normally
    unsigned int _storeNoticeFrames = 0;             // frames the notice has been shown
};
