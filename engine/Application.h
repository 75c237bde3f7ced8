// The application base class a host derives from. The host creates one instance, calls
// applicationDidFinishLaunching once the view exists, then drives Director::mainLoop once per
// frame and forwards the life-cycle events.
#pragma once

#include <functional>
#include <string>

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

    // How a launch handler makes the view when the host has not made one (a desktop window; a
    // headless host makes a frame of that size). Answers false when no view could be made. The
    // host fills it before launching; empty means the host always makes its view itself.
    using ViewFactory = std::function<bool(const std::string& title, int width, int height)>;
    static ViewFactory& viewFactory();
};

} // namespace engine
