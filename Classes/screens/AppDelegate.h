// AppDelegate: what the engine calls at launch and on the app's life-cycle events.
//
// Launch (once the host's view exists, or once this has made one through the host's view
// factory): the screen-shape class from the real frame, the 720 x 1280 design with the class's fit
// policy, 60 frames a second, the packed-file cipher on, the design size into qc::GlobleConfig,
// and the preload scene as the first scene.
//
// Background: the frame loop stops, ADs records the entry (quick return within 1.0 s), all sound
// pauses. Foreground: the loop restarts, sound resumes, and ADs::enterForeground runs on the
// engine thread (queued through the scheduler).
//
// The same on a device, on the desktop and headless: the host only decides what the view is.
// Depends on: engine (Application, Director, Scheduler, GameClock), StartupConfig, PreloadScene,
// qc (FileEncryptManager, GlobleConfig, SoundManager), ADs.
#pragma once

#include "engine/Application.h"

class AppDelegate : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "Lanternfall";

    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
