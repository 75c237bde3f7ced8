/*
 * Translates input events in two ways: between kinds and their replay words through one shared
 * table, and from an event to the matching call on the director's event dispatcher or the
 * application. The dispatch keeps no state, so events take effect in the order the caller passes
 * them.
 */
#include "engine/backend/sdl/InputDispatch.h"

#include <cstring>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {
namespace sdl {

namespace {
struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
// Both lookups scan this table, so a word written for a kind reads back as the same kind. A new
// kind needs a row here as well as a case in dispatchInput.
const KindName kKindNames[] = {
    {InputEvent::Kind::TOUCH_BEGAN, "began"},     {InputEvent::Kind::TOUCH_MOVED, "moved"},
    {InputEvent::Kind::TOUCH_ENDED, "ended"},     {InputEvent::Kind::TOUCH_CANCELLED, "cancelled"},
    {InputEvent::Kind::BACK_KEY, "back"},         {InputEvent::Kind::BACKGROUND, "background"},
    {InputEvent::Kind::FOREGROUND, "foreground"}, {InputEvent::Kind::QUIT, "quit"},
    {InputEvent::Kind::WHEEL, "wheel"},
};
} // namespace

const char* inputKindName(InputEvent::Kind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    // Reached only for a kind without a row.
    return "quit";
}

bool inputKindFromName(const char* name, InputEvent::Kind* kind) {
    if (!name) return false;
    for (const KindName& k : kKindNames) {
        if (std::strcmp(k.name, name) == 0) {
            *kind = k.kind;
            return true;
        }
    }
    // A null or unknown word leaves *kind untouched; the match is exact, including case.
    return false;
}

void dispatchInput(const InputEvent& event) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
    case InputEvent::Kind::TOUCH_BEGAN:
        events->dispatchTouchBegan(event.touchId, event.location);
        break;
    case InputEvent::Kind::TOUCH_MOVED:
        events->dispatchTouchMoved(event.touchId, event.location);
        break;
    case InputEvent::Kind::TOUCH_ENDED:
        events->dispatchTouchEnded(event.touchId, event.location);
        break;
    case InputEvent::Kind::TOUCH_CANCELLED:
        events->dispatchTouchCancelled(event.touchId, event.location);
        break;
    case InputEvent::Kind::BACK_KEY:
        // One event stands for the whole key stroke, so the press and the release go out together,
        // in that order.
        events->dispatchKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
        events->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
        break;
    case InputEvent::Kind::BACKGROUND:
        // Without an application object the event is dropped.
        if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
        break;
    case InputEvent::Kind::FOREGROUND:
        if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
        break;
    case InputEvent::Kind::WHEEL:
        events->dispatchMouseWheel(event.location, event.wheel);
        break;
    // Nothing is delivered; the caller has to check for this kind itself.
    case InputEvent::Kind::QUIT:
        break;
    }
}

} // namespace sdl
} // namespace engine
