// ChanegColorBallSprite: Colour-changing ball (190-195): a coloured piece in every respect whose colour the board
// changes after each move.
//
// Depends on: ColorBoxSprite.
#pragma once

#include "board/pieces/ColorBoxSprite.h"

class ChanegColorBallSprite : public ColorBoxSprite {
public:
    static ChanegColorBallSprite* create();

    using ColorBoxSprite::destroy;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    ChanegColorBallSprite() = default;
    friend class BoxSprite;
};
