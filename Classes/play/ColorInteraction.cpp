#include "play/ColorInteraction.h"

#include "board/Board.h"

bool ColorInteraction::acceptsTarget(BoxSprite* piece) { return currentBoard()->canUseColor(piece); }
