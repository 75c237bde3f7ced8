// SwapInput: the normal swap mode of the board for the desktop, mouse as finger. A press on a
// movable piece picks it; dragging onto a movable neighbour (as soon as the finger enters its
// bounding box, no distance threshold) hands the pair to Board::trySwapItem, which bumps, refuses
// or swaps. Touches start only while the level controller is settled and input is not locked
// (pieces moving, after-win clearing, a post-cascade pause, a prop mode, touch off).
//
// FIXME: the interaction controller owns this rule once it exists; then route the listener's
// touches to it instead.
//
// Depends on: GamePlayLayer, LevelController, Board, BoxSprite, the engine's touch listener.
#pragma once

#include "engine/base/Types.h"

class Board;
class BoxSprite;
class GamePlayLayer;

namespace SwapInput {

// Registers the listener on the layer (it goes when the layer goes).
void attach(GamePlayLayer* layer);
// The first piece, in the order of the board's pieces, whose bounding box holds the world point;
// the search gives up at a piece that belongs to another board.
BoxSprite* pieceAt(Board* board, const engine::Vec2& world);

} // namespace SwapInput
