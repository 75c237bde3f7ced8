// ColorBoxSprite: the coloured piece the player matches (kinds 1-6), and the base of the special
// pieces and the colour-changing ball. Its destruction shows the score number and hits what stands
// around it: blocks, rocks, add-moves pieces, shells and infected pieces beside it, boxes on the
// neighbouring cells, and its own cell's board box, ice or pending gold.
//
// Depends on: BoxSprite, Board (neighbours and cell layers), LevelControl (score form).
#pragma once

#include "board/pieces/BoxSprite.h"
#include "engine/base/Pooled.h"

// Pooled: every refill makes coloured pieces and every line takes them, by the thousand a second
// in the simulator; their blocks go round a free list instead of the heap.
class ColorBoxSprite : public BoxSprite, public engine::Pooled<ColorBoxSprite> {
public:
    static ColorBoxSprite* create();

    bool isMovable() override;
    bool isBreakable() override;
    bool isDropable() override;
    bool isDestroyable() override;
    // Score number (capped at 900), neighbour hits, then the base destruction. Never repeated.
    void destroy() override;
    void showPathFindingEffect() override;
    bool initWithType(CandyAndTargetID kind) override;
    // Neighbour hits, a 0.2 s flight to cell number `cellIndex` (row * 9 + column), then the base
    // destruction (no score number and no second round of neighbour hits).
    virtual void destroy(int cellIndex);

    void deleteOthers();
    void deleteBlock();
    void deleteBottom();
    void deleteTop();
    // Turns this piece into a piece of `newKind` in the same cell and answers the new piece (null
    // when the board cannot make that kind). `virtualDestroy` picks this piece's own destroy over
    // the base destruction.
    BoxSprite* changeBoxSprite(CandyAndTargetID newKind, bool virtualDestroy);
    // Effect colour of a kind (score numbers, effects); (231, 56, 56) for anything without a colour.
    static engine::Color4B getColortype(int kind);
    void showScoreEffect();

    int bombFlag = 0; // 1 for bombs, 0 for the colour bomb; read by the special effects

protected:
    ColorBoxSprite() = default;
    friend class BoxSprite;
};
