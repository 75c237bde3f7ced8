/*
 * Hangs a key listener on a scene that passes a released back key to the host as a quit request
 * and ignores the other keys.
 */
#include "screens/BackKey.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/HostCalls.h"

namespace BackKey {

void attachQuitOnBack(engine::Node* scene) {
    auto* keys = engine::EventListenerKeyboard::create();
    // Captures nothing, so the listener holds no pointer to the scene.
    keys->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK)
            engine::HostCalls::getInstance()->callVoid(kHostClass, "onQuit", "()V");
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
}

} // namespace BackKey
