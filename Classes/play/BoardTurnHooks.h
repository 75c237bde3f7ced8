// BoardTurnHooks: the end-of-move board services the frame update calls — the dead-board test,
// the reshuffle, the idle hint and the per-move obstacle step — in one place, so the update reads
// as the order of the turn.
//
// Depends on: Board.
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

} // namespace BoardTurnHooks
