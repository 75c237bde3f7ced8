/*
 * Brings the game up at launch and stops and restarts it around time in the background. Launch
 * runs as one chain: a frame size has to exist before the resolution class is settled, the class
 * picks the fit of the design size, and the first scene is made only when both are in place. The
 * background and foreground handlers are a pair: the frame loop, the ads object and the sound are
 * each told in one and told the opposite in the other, so a step added to one usually needs its
 * partner.
 */
#include "screens/AppDelegate.h"

#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "platform/ADs.h"
#include "quillCore/FileEncryptManager.h"
#include "quillCore/GlobleConfig.h"
#include "quillCore/SoundManager.h"
#include "screens/PreloadScene.h"
#include "screens/StartupConfig.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    StartupConfig* config = StartupConfig::getInstance();
    if (!director->hasView()) {
        // A desktop: the window is made here, at the size of type 0 (the phone shape the game
        // was laid out for); on a device the host made the view before launching.
        config->setResolutionType(StartupConfig::ResolutonType_0);
        const engine::Size window = StartupConfig::desktopWindowSize(config->getResolutionType());
        auto& makeView = engine::Application::viewFactory();
        const int w = static_cast<int>(window.width), h = static_cast<int>(window.height);
        // The factory is tested before the call, as it may be empty. Both branches set the same
        // frame size, so the steps below have one to work from even without a window; only a made
        // window marks the view as attached.
        if (makeView && makeView(kWindowTitle, w, h)) {
            director->setFrameSize(window.width, window.height);
            director->setViewAttached(true);
        } else {
            engine::log("AppDelegate: no view could be made; running on a %d x %d frame", w, h);
            director->setFrameSize(window.width, window.height);
        }
    }
    config->init();
    // The type is read again after init, not kept from the desktop branch, so the fit follows
    // whatever init settled on.
    const bool fixedHeight = StartupConfig::isFixedHeight(config->getResolutionType());
    director->setDesignResolutionSize(StartupConfig::kDesignWidth, StartupConfig::kDesignHeight,
                                      fixedHeight ? engine::ResolutionPolicy::FIXED_HEIGHT
                                                  : engine::ResolutionPolicy::FIXED_WIDTH);
    setAnimationInterval(1.f / 60.f);
    qc::FileEncryptManager::getInstance()->active();
    qc::GlobleConfig::getInstance()->setDesignSize(StartupConfig::kDesignWidth, StartupConfig::kDesignHeight);

    PreloadScene* preload = PreloadScene::create();
    if (!preload) {
        engine::log("AppDelegate: the preload scene could not be made");
        return true;
    }
    director->runWithScene(preload);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // The app may not come back: a good moment for the copy a damaged save is restored from.
    engine::Settings::getInstance()->backup();
    engine::Director::getInstance()->stopAnimation();
    ADs* ads = ADs::getInstance();
    // Recorded before the log line, which asks this object whether the stay counts as a quick
    // return.
    ads->enterBackground();
    engine::log("AppDelegate: background at %.6f (quick return: %s)", ADs::now(), ads->isQuickReturn() ? "yes" : "no");
    qc::SoundManager::getInstance()->pauseAll();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    qc::SoundManager::getInstance()->resumeAll();
    // The loop is started before this is queued, and the lambda captures nothing: it looks the ads
    // object up when it runs.
    director->getScheduler()->performFunctionInMainThread([] {
        ADs::getInstance()->enterForeground();
        engine::log("AppDelegate: foreground");
    });
}
