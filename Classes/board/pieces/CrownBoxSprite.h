// CrownBoxSprite: Crown (100): collected by effects or by the box covering it breaking; a goal kind.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class CrownBoxSprite : public BoxSprite {
public:
    static CrownBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    CrownBoxSprite() = default;
    friend class BoxSprite;
};
