// IceBoxSprite: Ice (40): a floor obstacle broken by the coloured piece on it; spreads after a move.
//
// Depends on: BoxSprite, Board, ObstacleLogic (goal set-back).
#pragma once

#include "board/pieces/BoxSprite.h"

class IceBoxSprite : public BoxSprite {
public:
    static IceBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    void playOpenEffect() override;
    bool initWithType(CandyAndTargetID kind) override;

    // One spread attempt to a neighbour (row + 1, row - 1, column + 1, column - 1).
    bool makeIceNeighbour();

protected:
    IceBoxSprite() = default;
    friend class BoxSprite;
};
