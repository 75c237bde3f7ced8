// MaskBoxSprite: Mask (120): a cover that holds its piece in place; any removal of the piece under it breaks the
// mask instead.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class MaskBoxSprite : public BoxSprite {
public:
    static MaskBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    MaskBoxSprite() = default;
    friend class BoxSprite;
};
