/*
 * A target must be destroyable and also pass the board's cross test.
 */
#include "play/CrossInteraction.h"

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"

bool CrossInteraction::acceptsTarget(BoxSprite* piece) {
    return piece->isDestroyable() && currentBoard()->canUseCross(piece);
}
