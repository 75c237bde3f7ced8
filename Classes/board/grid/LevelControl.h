// LevelControl: the narrow view of the level (controller and play screen) that the board and its
// pieces need: score, goal credit, the goal list, the goal panel they fly to, the daily task
// counter and the moves. The level controller implements it and hands itself to each board it
// sets up (Board::getLevelControl); pieces reach it through their board. Tests give a board a
// small fake.
//
// Depends on: engine (Node), CandyAndTargetID. Nothing here owns anything.
#pragma once

#include "board/pieces/CandyAndTargetID.h"

namespace engine {
class Node;
}

class LevelControl {
public:
    virtual ~LevelControl();

    // Score: score += points, then the score display refreshes.
    virtual void addScore(int points) = 0;
    // Offers the kind to every goal whose progress is still below what it requires.
    virtual void onCandyAcquired(CandyAndTargetID kind) = 0;
    // Offers the kind to goal `index` alone, when it is still open. A destroyed piece walks the
    // goal list and credits each goal it serves this way, so no goal counts one piece twice. The
    // default suits a control without goals of its own (a test fake): it hears a plain offer.
    virtual void creditTarget(int index, CandyAndTargetID kind);
    // Every goal reached (a level without goals counts as reached).
    virtual bool isGoalAttainment() = 0;

    // The goal list, in level-file order.
    virtual int getTargetCount() = 0;
    virtual int getTargetId(int index) = 0;
    virtual bool isTargetComplete(int index) = 0; // progress >= required

    // Goal panel: the in-level form "battleui_1" (null when it is not open), the icon of goal
    // `index` on it (null when there is none), and the refresh of the goal counts.
    virtual engine::Node* getBattleForm() = 0;
    virtual engine::Node* getTargetItemImage(int index) = 0;
    virtual void updateTargetInfo() = 0;

    // Daily-task counter: every destroyed piece is reported.
    virtual void checkTask1ByItem(CandyAndTargetID kind) = 0;

    // The level has been won or has run out of moves.
    virtual bool isLevelOver() = 0;
    virtual void addMoves(int moves) = 0;

    // Turn state the board reads and writes while it removes lines. The level controller
    // overrides all of these; the defaults suit a control that keeps no turn state (a fake for
    // tests of single pieces): a fixed piece worth of 10, no combos, no after-win clearing.
    //
    // pieceScore: what the next cleared piece is worth (10 after a swap, +5 per cascade).
    virtual int getPieceScore();
    virtual void setPieceScore(int points);
    // comboCount: line groups cleared since the player's last move.
    virtual void addCombo();
    virtual void reduceCombo();
    virtual int getComboCount();
    // The board's after-win clearing has begun: a special made from now on goes off at once.
    virtual bool isAfterWinStarted();
    // Counts one move; called 0.2 s after every accepted swap.
    virtual void reduceMoveCount();
    // An accepted swap: the lives manager is told that the level has been played.
    virtual void onLevelPlayed();
    // New ice or a new rock sets every goal of that kind back by one (below 0 allowed, and a
    // completed goal opens again).
    virtual void lowerTarget(CandyAndTargetID kind);
};
