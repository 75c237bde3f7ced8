// VerticalBoxSprite: Vertical line special (50-55): clears its column when set off (the board runs the effect).
//
// Depends on: ColorBoxSprite.
#pragma once

#include "board/pieces/ColorBoxSprite.h"

class VerticalBoxSprite : public ColorBoxSprite {
public:
    static VerticalBoxSprite* create();

    using ColorBoxSprite::destroy;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    VerticalBoxSprite() = default;
    friend class BoxSprite;
};
