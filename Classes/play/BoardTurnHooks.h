// BoardTurnHooks: the end-of-move board services the frame update calls — the dead-board test,
// the reshuffle, the idle hint and the per-move obstacle step. Each goes to the Board's own
// operation when the board has it; until then a minimal stand-in here keeps the turn sound.
//
// FIXME: once Board has isNoMatch, processNoMatch, showHint and doSpecilBoxSpriteLogic in every
// build, call them directly and remove the stand-ins.
//
// Depends on: Board (swap test, line test, collections), BoxSprite, Math (lrand48).
#pragma once

class Board;

namespace BoardTurnHooks {

// No swap of a piece with an orthogonal neighbour is valid (false while anything moves).
bool isNoMatch(Board& board);
// Reshuffles the coloured pieces in movable cells (nothing while anything moves).
void processNoMatch(Board& board);
void showHint(Board& board);
// The once-per-move obstacle step; does nothing unless a move was made.
void doSpecilBoxSpriteLogic(Board& board);

// Stand-ins, public for tests.
bool fallbackIsNoMatch(Board& board);
// Reassigns the coloured pieces' cells at random until no line stands (at most
// kMaxShuffleAttempts tries; the last try stays and its lines clear like a cascade).
void fallbackProcessNoMatch(Board& board);
constexpr int kMaxShuffleAttempts = 100;

} // namespace BoardTurnHooks
