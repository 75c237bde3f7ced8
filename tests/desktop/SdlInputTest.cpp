// The input pump: window events become the engine's touches (world coordinates through the
// director's fit), the back key and the life-cycle calls, and reach listeners and the application.
// It needs a display: without one the test starts itself again under a private Xvfb (XvfbServer.h).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/backend/sdl/InputDispatch.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "XvfbServer.h"
#include "support/TestEnvironment.h"

using engine::sdl::InputEvent;

namespace {

// Notes the life-cycle calls as letters in order, B for background and F for foreground, so one
// string compare checks both which calls came and their sequence. The test never hands the object
// to anything; it only has to be alive while the events are dispatched.
class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls += "B"; }
    void applicationWillEnterForeground() override { calls += "F"; }
    std::string calls;
};

// SDL_PushEvent takes a non-const pointer, hence the copy. It returns 1 only when the event was
// queued; 0 means a filter dropped it. A failed ASSERT leaves this helper, not the caller.
void push(const SDL_Event& e) {
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

// Motion and button events keep x and y in different members of the SDL_Event union, so the type
// decides which are filled. Coordinates are window pixels with y down.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

void inWindow() {
    lftest::TestEnvironment env;
    engine::sdl::SdlWindow w;
    std::string error;
    ASSERT_EQ(w.open("Lanternfall", 480, 854, &error), engine::sdl::SdlWindow::OpenResult::OK) << error;
    engine::Director* director = engine::Director::getInstance();
    // The frame size goes in first, as the fit is worked out from it: 480 / 720 gives 2/3 pixel
    // per unit, and 854 pixels of height become 1281 units.
    director->setFrameSize(static_cast<float>(w.pixelWidth()), static_cast<float>(w.pixelHeight()));
    director->setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    RecordingApp app;

    std::vector<std::string> seen;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // The cast cuts the fraction off, so a y of 640.5 is noted as 640.
    auto note = [&seen](const char* what, engine::Touch* t) {
        seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                       std::to_string(static_cast<int>(t->getLocation().y)));
    };
    touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) { note("began", t); return true; };
    touches->onTouchMoved = [&](engine::Touch* t, engine::Event*) { note("moved", t); };
    touches->onTouchEnded = [&](engine::Touch* t, engine::Event*) { note("ended", t); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&seen](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) seen.push_back("back");
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    // Opening the window makes SDL queue window events of its own. Pumping first brings in those
    // still pending, and the flush then drops them, so that only the pushed events are polled.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A motion before any press is no touch; a key that is not a back key is nothing.
    push(mouse(SDL_MOUSEMOTION, 10, 10));
    push(mouse(SDL_MOUSEBUTTONDOWN, 240, 427));
    push(mouse(SDL_MOUSEMOTION, 300, 427));
    push(mouse(SDL_MOUSEBUTTONUP, 300, 214));
    push(key(SDLK_a));
    push(key(SDLK_ESCAPE));
    push(key(SDLK_BACKSPACE));
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    push(window(SDL_WINDOWEVENT_RESTORED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    engine::sdl::SdlInput input(w);
    std::vector<InputEvent> events;
    input.poll(events);
    bool quitSeen = false;
    for (const InputEvent& e : events) {
        // QUIT is kept back from the dispatcher; the loop only notes that it arrived.
        if (e.kind == InputEvent::Kind::QUIT) quitSeen = true;
        else engine::sdl::dispatchInput(e);
    }
    EXPECT_TRUE(quitSeen);
    // 480 pixels span the 720 design units: (240, 427) is (360, 640.5) with y up.
    const std::vector<std::string> expected = {"began 360,640", "moved 450,640", "ended 450,960", "back", "back"};
    // Touches and keys share one list, so their order is checked too. The release has no motion
    // before it: its place comes from its own event, (300, 214) giving x 300 * 1.5 = 450 and y
    // (854 - 214) * 1.5 = 960.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(app.calls, "BF");
    director->setRenderer(nullptr);
}

// The filter has to match this suite's name, because a child process may run this program again
// with it.
TEST(SdlInputTest, WindowEventsReachTheEngine) {
    lfdesktop::runInWindow("SdlInputTest.*", inWindow);
}

} // namespace
