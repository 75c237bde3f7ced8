// The application base class a host derives from. The host creates one instance, calls
// applicationDidFinishLaunching once the view exists, then drives Director::mainLoop once per
// frame and forwards the life-cycle events.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    // The one application (null before it is created).
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Seconds per frame; forwarded to the director.
    void setAnimationInterval(float interval);
};

} // namespace engine
