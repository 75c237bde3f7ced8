// InfectionBlockBoxSprite: Infection source (280): never breaks or moves; after a move it turns a coloured piece into an
// infected piece (281).
//
// Depends on: BoxSprite.
#pragma once

#include "board/pieces/BoxSprite.h"

class InfectionBlockBoxSprite : public BoxSprite {
public:
    static InfectionBlockBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    void destroy() override;
    using BoxSprite::initWithType;
    // The board sets these up with true.
    virtual bool initWithType(CandyAndTargetID kind, bool fromBoard);

    void createSonBoxByNeighbour();

    // Cell of the piece claimed by the infection in flight.
    int infectRow = 0;
    int infectCol = 0;

protected:
    InfectionBlockBoxSprite() = default;
    friend class BoxSprite;
};
