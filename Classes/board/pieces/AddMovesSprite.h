// AddMovesSprite: Add-moves piece (92): when broken it grants three moves and flies a copy to the score label.
//
// Depends on: BoxSprite, Board, LevelControl (moves, the panel form "battleui_1"), PieceArt.
#pragma once

#include "board/pieces/BoxSprite.h"

class AddMovesSprite : public BoxSprite {
public:
    static AddMovesSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    using BoxSprite::initWithType;
    // The board sets these up with true.
    virtual bool initWithType(CandyAndTargetID kind, bool fromBoard);

    // The extra-moves flight: three moves at once, a copy flies to the score label "tb7".
    void fly();

protected:
    AddMovesSprite() = default;
    friend class BoxSprite;
};
