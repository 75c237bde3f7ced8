/*
 * Passes each end-of-move step straight to the given Board; no state is kept and no order is
 * enforced here.
 */
#include "play/BoardTurnHooks.h"

#include "board/grid/Board.h"

namespace BoardTurnHooks {

bool isNoMatch(Board& board) { return board.isNoMatch(); }
void processNoMatch(Board& board) { board.processNoMatch(); }
void showHint(Board& board) { board.showHint(); }
void doSpecilBoxSpriteLogic(Board& board) { board.doSpecilBoxSpriteLogic(); }

} // namespace BoardTurnHooks
