// BombBoxSprite: Bomb special (70-75): clears an area when set off; its destruction shakes the scene.
//
// Depends on: ColorBoxSprite.
#pragma once

#include "board/pieces/ColorBoxSprite.h"

class BombBoxSprite : public ColorBoxSprite {
public:
    static BombBoxSprite* create();

    using ColorBoxSprite::destroy;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

    // The scene shake: 0.3 s of small random offsets, then the scene's position and scale are
    // restored. Keyed "updateShake" on the running scene.
    static void shakeScene();

protected:
    BombBoxSprite() = default;
    friend class BoxSprite;
};
