// SpecialItemLogic: what a special piece clears when it goes off, and the effects of swapping two
// specials (or a five with a coloured piece). Free operations on a board and a cell; each hit
// piece carries its own timed deletion through Board::deleteBoxSprite, so that it scores, counts
// for goals and, when it is a special itself, goes off in turn.
//
// Depends on: Board (cells, pieces, deleteBoxSprite), LevelControl (piece score), Level (random
// colour of a five set off by an effect).
#pragma once

#include "board/CandyAndTargetID.h"

class Board;
class BoxSprite;

class SpecialItemLogic {
public:
    // A full line through the cell, outward both ways; the flag has no effect.
    static void doVerticalLineLogic(Board* board, int row, int col, bool flag);
    static void doHorizontalLineLogic(Board* board, int row, int col, bool flag);
    // The square of side 2 * radius + 1 around the cell.
    static void doBombLogic(Board* board, int row, int col, int radius);
    // Every piece of the colour of `kind`; kind 0 takes a random colour of the level's pool.
    static void doFiveItemLogic(Board* board, int row, int col, CandyAndTargetID kind);

    // The swap combinations.
    static void doLineAndLineLogicWithEffect(Board* board, int row, int col, int firstEffect, int secondEffect);
    static void doLineAndBombLogicWithEffect(Board* board, BoxSprite* first, BoxSprite* second, int row, int col);
    static void doBombAndBombLogicWithEffect(Board* board, BoxSprite* bomb);
    static void doFiveAndFiveLogic(Board* board, int row, int col);
};
