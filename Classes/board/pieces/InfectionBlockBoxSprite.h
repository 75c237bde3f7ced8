// InfectionBlockBoxSprite: Infection source (280): never breaks or moves; after a move it turns a coloured piece into an
// infected piece (281).
//
// Depends on: BoxSprite, Board (cells, effect layer), ObstacleLogic, GameFunction (the curved
// flight), PieceArt.
#pragma once

#include "board/pieces/BoxSprite.h"

#include <vector>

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

    // One infection: claims a random piece that may be infected and sends the cloud to it; on
    // arrival the piece in that cell becomes an infected piece. Nothing without a candidate.
    void createSonBoxByNeighbour();
    // The pieces that may be infected, in cell order: coloured pieces on cells that are no drop
    // entrance, have no cover and no conveyor floor.
    std::vector<BoxSprite*> getCanInfectBoxSprite();

    // Seconds the cloud takes from the source to the claimed piece, and how far its path bends.
    static constexpr float kFlightTime = 0.6f;
    static constexpr int kFlightSpread = 1;

    // Cell of the piece claimed by the infection in flight.
    int infectRow = 0;
    int infectCol = 0;

protected:
    InfectionBlockBoxSprite() = default;
    friend class BoxSprite;
};
