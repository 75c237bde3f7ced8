/*
 * Leaves the colour hammer's target test to the current board.
 */
#include "play/ColorInteraction.h"

#include "board/grid/Board.h"

bool ColorInteraction::acceptsTarget(BoxSprite* piece) { return currentBoard()->canUseColor(piece); }
