// InfectionBlockSonSprite: Infected piece (281): grown from an infection source; one hit.
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class InfectionBlockSonSprite : public BoxSprite {
public:
    static InfectionBlockSonSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    void playOpenEffect() override;
    using BoxSprite::initWithType;
    // The board sets these up with true.
    virtual bool initWithType(CandyAndTargetID kind, bool fromBoard);

protected:
    InfectionBlockSonSprite() = default;
    friend class BoxSprite;
};
