// quill::CommonTools: small shared pieces of the shop screens. getCoinEffect is the burst of coins
// that follows a purchase or a gift: a ring of coins springs out from the middle of the screen and
// fades, on the running scene's pop-up layer so that closing the form does not cut it short.
// fitToBox makes a table's picture as big as the box the form data gives it.
// Depends on: engine (sprites, actions, director), qc::UIManager (the form root), Math (lrand48).
#pragma once

namespace engine {
class Node;
}

namespace quill {

class CommonTools {
public:
    static constexpr int kBurstCoins = 10;
    static constexpr float kBurstSeconds = 0.7f;

    // Plays the burst; answers the node that holds it (removed when it ends), or null without a
    // scene to play on.
    static engine::Node* getCoinEffect();
    // Scales a picture (an animation on a holder) to fill its holder's box, keeping its shape.
    static void fitToBox(engine::Node* picture, engine::Node* holder);
};

} // namespace quill
