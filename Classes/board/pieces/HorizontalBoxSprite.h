// HorizontalBoxSprite: Horizontal line special (60-65): clears its row when set off (the board runs the effect).
//
// Depends on: ColorBoxSprite.
#pragma once

#include "board/pieces/ColorBoxSprite.h"

class HorizontalBoxSprite : public ColorBoxSprite {
public:
    static HorizontalBoxSprite* create();

    using ColorBoxSprite::destroy;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    HorizontalBoxSprite() = default;
    friend class BoxSprite;
};
