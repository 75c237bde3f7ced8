// TBoxBoxSprite: Box over a cell (110-113): one kind per remaining strength; hit by a neighbouring coloured
// piece and by any removal of the piece under it.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class TBoxBoxSprite : public BoxSprite {
public:
    static TBoxBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    TBoxBoxSprite() = default;
    friend class BoxSprite;
};
