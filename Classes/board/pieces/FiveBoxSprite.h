// FiveBoxSprite: Colour bomb (80): clears a whole colour when set off (the board runs the effect).
//
// Depends on: ColorBoxSprite.
#pragma once

#include "board/pieces/ColorBoxSprite.h"

class FiveBoxSprite : public ColorBoxSprite {
public:
    static FiveBoxSprite* create();

    using ColorBoxSprite::destroy;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    FiveBoxSprite() = default;
    friend class BoxSprite;
};
