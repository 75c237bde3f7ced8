// BlockBoxSprite: Block (10-13): a middle-layer obstacle with one kind per remaining strength; a neighbouring
// coloured piece or an effect takes one layer.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class BlockBoxSprite : public BoxSprite {
public:
    static BlockBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    BlockBoxSprite() = default;
    friend class BoxSprite;
};
