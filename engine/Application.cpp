/*
 * Tracks the most recently constructed application and passes the frame interval on to the
 * director.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace engine {

namespace {
Application* s_application = nullptr;
}

Application::Application() { s_application = this; }

Application::~Application() {
    // An older instance being destroyed must not clear a newer one's registration.
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

Application::ViewFactory& Application::viewFactory() {
    static ViewFactory factory;
    return factory;
}

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

} // namespace engine
