// BoardBoxSprite: Board box (20-22): a floor obstacle under a piece, one kind per remaining strength; the
// coloured piece on it being destroyed takes one layer.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class BoardBoxSprite : public BoxSprite {
public:
    static BoardBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    BoardBoxSprite() = default;
    friend class BoxSprite;
};
