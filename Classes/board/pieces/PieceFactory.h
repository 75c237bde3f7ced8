// PieceFactory: which kind makes which piece class, per layer. The board's creation operations
// (Board::createBoxSprite, createBottomSprite, createTopSprite) call these and then register the
// piece in their collections and drawing layers; nothing here touches a board.
//
// Every answer is a new auto-released piece already set up with its kind (initWithType, with true
// for the kinds the board sets up that way), or null for a kind the layer does not list. A kind
// without an element record still gives a piece (without picture); callers keep it.
//
// Depends on: every piece class.
#pragma once

#include "board/pieces/CandyAndTargetID.h"

class BoxSprite;

class PieceFactory {
public:
    // 1-6, 10-13, 30, 50-55, 60-65, 70-75, 80, 90, 92, 100, 190-195, 280, 281, 410. RANDOM_COLOR
    // is not made here: the board first replaces it with a colour drawn from the level.
    static BoxSprite* createMiddle(CandyAndTargetID kind);
    // 110-113, 120, 200-214.
    static BoxSprite* createTop(CandyAndTargetID kind);
    // 20-22, 40, 130, 290-297, 2900-2907.
    static BoxSprite* createBottom(CandyAndTargetID kind);

    static bool isMiddleKind(int kind);
    static bool isTopKind(int kind);
    static bool isBottomKind(int kind);
};
