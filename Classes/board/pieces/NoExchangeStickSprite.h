// NoExchangeStickSprite: Walls (200-214): close sides and corners of their cell; never removed.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class NoExchangeStickSprite : public BoxSprite {
public:
    static NoExchangeStickSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    bool initWithType(CandyAndTargetID kind) override;

protected:
    NoExchangeStickSprite() = default;
    friend class BoxSprite;
};
