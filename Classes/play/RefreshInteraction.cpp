/*
 * Runs the board's shuffle and its sound, and does neither when there is no board.
 */
#include "play/RefreshInteraction.h"

#include "board/grid/Board.h"
#include "board/pieces/PieceArt.h"

void RefreshInteraction::useProp() {
    Board* board = currentBoard();
    if (!board) return;
    board->useRefreshHammer();
    PieceArt::playSound("sounds/sound_shuffle.mp3");
}
