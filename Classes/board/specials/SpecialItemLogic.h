// SpecialItemLogic: what a special piece clears when it goes off, and the effects of swapping two
// specials (or a five with a coloured piece). Free operations on a board and a cell; each hit
// piece carries its own timed deletion through Board::deleteBoxSprite, so that it scores, counts
// for goals and, when it is a special itself, goes off in turn.
//
// Split by concept: SpecialItemLogic.cpp (the hit rule, golden marks, the scene shake, lines and
// bombs), SpecialFive.cpp (the five), SpecialCombos.cpp (the swap combinations).
//
// Depends on: Board (cells, pieces, deleteBoxSprite, busy flag), LevelControl (piece score),
// Level (random colour of a five set off by an effect), PlayEffectLogic (the pictures, sounds and
// cell flashes that go with each effect), ColorBoxSprite (turning pieces into specials).
#pragma once

#include "board/pieces/CandyAndTargetID.h"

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

    // --- building blocks shared by the effects ---

    // The cell exists, the piece is breakable and at rest.
    static bool isHittable(Board* board, BoxSprite* piece);
    // Claims the piece (moveState 3, hideDelay 0.3 s) and deletes it `delay` seconds later, with
    // the piece score raised by 5 just before. `golden` marks its cell's floor 131 first.
    static void hitPiece(Board* board, BoxSprite* piece, float delay, bool golden);
    // Marks the cell's floor as pending gold (131) unless it has gold already or is a belt.
    static void markGolden(Board* board, int row, int col);
    static bool hasGoldenFloor(Board* board, int row, int col);
    // The scene shake of the bomb, for `seconds`; a shake already running is extended.
    static void shakeScene(float seconds);

    // Seconds per cell along a line, and per row away from a bomb's centre.
    static constexpr float kLineStep = 0.06f;
    static constexpr float kBombStep = 0.03f;
    // Line and bomb: the first wave after the charge starts, the second wave after the first.
    static constexpr float kLineBombFirstWave = 1.6f;
    static constexpr float kLineBombSecondWave = 0.8f;
    // Two fives: the charge (and the shake) before the sweep.
    static constexpr float kFivePairCharge = 4.f;
};
