#include "screens/BackKey.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/HostCalls.h"

namespace BackKey {

void attachQuitOnBack(engine::Node* scene) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK)
            engine::HostCalls::getInstance()->callVoid(kHostClass, "onQuit", "()V");
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
}

void attachHandler(engine::Node* node, std::function<void()> onBack) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [onBack = std::move(onBack)](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) onBack();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
}

} // namespace BackKey
