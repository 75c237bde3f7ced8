// BackKey: the phone's back key on the main and game scenes asks the host to quit
// ("com/android/client/Hearth".onQuit, which shows the host's own leave prompt). Other scenes
// ignore the key.
// Depends on: engine (keyboard listener, host calls).
#pragma once

namespace engine {
class Node;
}

namespace BackKey {

constexpr const char* kHostClass = "com/android/client/Hearth";

// Listens for key releases on `scene` for as long as it is in the scene graph.
void attachQuitOnBack(engine::Node* scene);

} // namespace BackKey
