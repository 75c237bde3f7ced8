// TreasureBoxSprite: Treasure (30): falls with the pieces and is collected when a walk ends on a treasure exit.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class TreasureBoxSprite : public BoxSprite {
public:
    static TreasureBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    TreasureBoxSprite() = default;
    friend class BoxSprite;
};
