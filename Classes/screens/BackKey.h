// BackKey: the phone's back key. On the main menu it asks the host to quit
// ("com/android/client/Hearth".onQuit, which shows the host's own leave prompt); in a level it
// opens the in-level options (leaving there may cost a life, so quitting at once would be
// harsh); on the levels map it goes back to the menu. Other scenes ignore the key.
// Depends on: engine (keyboard listener, host calls).
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace BackKey {

constexpr const char* kHostClass = "com/android/client/Hearth";

// Listens for key releases on `scene` for as long as it is in the scene graph.
void attachQuitOnBack(engine::Node* scene);
// Calls `onBack` on a back-key release for as long as `node` is in the scene graph.
void attachHandler(engine::Node* node, std::function<void()> onBack);

} // namespace BackKey
