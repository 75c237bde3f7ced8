// ObstacleLogic: the board side of obstacle growth and colour change, and the per-move obstacle
// step that runs them. Free operations on a Board; the level controller calls the step
// (doSpecilBoxSpriteLogic) directly when the board comes to rest after a move.
//
// The per-move step runs once per accepted player swap: it does nothing unless the swap set the
// board's move-made flag, and it clears that flag. Order: colour-changing balls, then rock growth
// and infection (skipped when a rock or an infected piece broke during the move), then ice
// spreading (skipped when an ice broke), then the conveyors, then the flags.
//
// Depends on: Board (cells, collections, flags, factories, line test), ConveyorLogic, the obstacle
// piece classes, Level (random colours), LevelControl (goal panel, goal set-back), PieceArt
// (animations, sounds).
#pragma once

#include "board/pieces/CandyAndTargetID.h"

class Board;
class BoxSprite;

class ObstacleLogic {
public:
    // The per-move step (see above); reads and clears the board's move flags.
    static void doSpecilBoxSpriteLogic(Board& board);

    // The first rock in cell order that grows stops the search (at most one
    // new rock per move). True when one grew.
    static bool makeNewRock(Board& board);
    // The first ice in cell order that spreads stops the search.
    static bool makeIceNeighbour(Board& board);
    // Every infection source, in creation order, infects one piece.
    static void makeNewInfection(Board& board);
    // Every colour-changing ball takes a new colour; repeated
    // until no line stands (at most kMaxRecolourPasses passes).
    static void disposeChangeColorBalls(Board& board);
    // The ball is replaced (not destroyed) by a piece of `kind`. The new
    // piece, or null when the kind makes none.
    static BoxSprite* changeColorSprite(Board& board, BoxSprite* piece, CandyAndTargetID kind);

    // Takes a piece out of its board's collections and the scene without destroying it: no score,
    // no goal credit, no neighbour hits.
    static void takeOutWithoutDestroy(BoxSprite* piece);
    // A new obstacle of `kind` on `board` undoes one unit of every goal of that kind through the
    // board's level control (LevelControl::lowerTarget: progress becomes min(progress, required)
    // - 1, below 0 allowed, a completed goal opens again); then the goal panel refreshes. Nothing
    // happens on a board outside a level.
    static void lowerTargets(Board& board, CandyAndTargetID kind);

    // A one-colour pool could otherwise recolour for ever. The bound is far above need: a board
    // crowded with balls in three colours can take some 80 passes to draw a line-free set, and
    // a line left standing would be cleared by the next turn as if the player had made it.
    static constexpr int kMaxRecolourPasses = 1000;
};
