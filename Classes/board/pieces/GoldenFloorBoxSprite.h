// GoldenFloorBoxSprite: Golden floor (130): laid where gold was pending; never removed. Creating one counts one 130
// for the goals (the board does that).
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class GoldenFloorBoxSprite : public BoxSprite {
public:
    static GoldenFloorBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void playOpenEffect() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    GoldenFloorBoxSprite() = default;
    friend class BoxSprite;
};
