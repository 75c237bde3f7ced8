// RockBoxSprite: Rock (90): one hit; grows over a neighbouring coloured piece after a move without a broken rock.
//
// Depends on: BoxSprite, Board, ObstacleLogic (goal set-back).
#pragma once

#include "board/pieces/BoxSprite.h"

class RockBoxSprite : public BoxSprite {
public:
    static RockBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    void playOpenEffect() override;
    using BoxSprite::initWithType;
    // The board sets these up with true.
    virtual bool initWithType(CandyAndTargetID kind, bool fromBoard);

    // One growth attempt over a neighbour (row + 1, row - 1, column + 1, column - 1).
    bool makeRockNeighbour();

protected:
    RockBoxSprite() = default;
    friend class BoxSprite;
};
