// StoreNotice: the one on-screen word that saving is off. When the settings store can only keep
// values in memory (its file cannot be opened or written), the player would otherwise lose this
// session's progress without knowing it; the log line is not something a player reads. A dark bar
// along the foot of the screen with one line of text, shown once at start-up for a few seconds.
// Depends on: engine nodes and actions, the settings store.
#pragma once

#include "engine/Node.h"

class StoreNotice : public engine::Node {
public:
    static constexpr float kSeconds = 8.f;      // on screen, then removed
    static constexpr float kBarHeight = 72.f;   // design units
    static constexpr float kBottom = 24.f;      // design units above the screen's foot
    static constexpr const char* kText = "Saving is off: progress ends when the game closes";

    // The notice when the store runs on memory only, else null (nothing to say).
    static StoreNotice* createIfStoreIsVolatile(const engine::Size& visibleSize);

private:
    StoreNotice() = default;
    bool initWith(const engine::Size& visibleSize);
};
