// Board: the idle hint and the exchange prop's neighbour lookup. The hint points out the first
// valid swap in cell order by flashing what it would clear: the line group, or the two specials
// of a combination.
//
// Depends on: Board (swap test, workGroup), BoxSprite, PieceArt (sound), engine tint actions.

#include "board/grid/Board.h"

#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

constexpr float kFlashHalf = 0.15f; // seconds to grey, and again back to white
constexpr unsigned int kFlashes = 5;
constexpr int kHintNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}; // above, below, right, left

void flash(BoxSprite* piece) {
    piece->runAction(engine::Repeat::create(engine::Sequence::create(engine::TintTo::create(kFlashHalf, 150, 150, 150),
                                                                     engine::TintTo::create(kFlashHalf, 255, 255, 255)),
                                            kFlashes));
}

} // namespace

void Board::showHint() {
    BoxSprite* first = nullptr;
    BoxSprite* second = nullptr;
    int code = 0;
    for (int i = 0; i < kCellCount && !first; ++i) {
        const int row = i / kCols, col = i % kCols;
        BoxSprite* piece = getCandy(row, col);
        if (!piece) continue;
        for (const auto& n : kHintNeighbours) {
            BoxSprite* other = getCandy(row + n[0], col + n[1]);
            if (!other) continue;
            code = canSwapCandy(piece, other);
            if (code > 0) {
                first = piece;
                second = other;
                break;
            }
        }
    }
    if (!first) return;
    PieceArt::playSound("sounds/sound_battletip.mp3");
    if (code == 1 || code == 2) {
        // The swap test left the group it found in workGroup.
        const SpriteList group = workGroup;
        for (const auto& piece : group)
            if (piece) flash(piece.get());
        return;
    }
    flash(first);
    flash(second);
}

BoxSprite* Board::getExchangeDirectionBoxSprite(BoxSprite* p, ExchangeDirection d) {
    if (!p) return nullptr;
    int row = p->row, col = p->col;
    switch (d) {
    case ExchangeDirection_Left: --col; break;
    case ExchangeDirection_Up: ++row; break;
    case ExchangeDirection_Right: ++col; break;
    case ExchangeDirection_Down: --row; break;
    default: return nullptr;
    }
    const CellInfo* cell = getCellInfo(row, col);
    if (!cell || !cell->isMovable()) return nullptr;
    BoxSprite* piece = getCandy(row, col);
    return piece && piece->isMovable() ? piece : nullptr;
}
