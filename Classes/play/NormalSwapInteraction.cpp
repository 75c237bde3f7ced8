/*
 * Turns touch samples into swaps of two pieces, by drag or by two taps. Touch begin records the
 * piece under the finger and may finish a tap-tap swap at once, touch move tests the path since
 * the previous sample, and touch end changes the selection when no swap was made. Drag and tap
 * both fill firstPiece and secondPiece and then go through handleComplete. The selection is a
 * piece, the cell it stood in and a ring node, which select and clearSelection keep in step.
 */
#include "play/NormalSwapInteraction.h"

#include <algorithm>
#include <cmath>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "play/TouchOptions.h"
#include "progress/rundata/RDGeneralData.h"
#include "progress/rundata/RunDataManager.h"

namespace {

constexpr const char* kRingName = "selectionRing";
constexpr int kRingZOrder = 12;

// Where the segment a-b first enters the box, as a fraction 0-1 of its length; -1 when it misses.
float segmentEntry(const engine::Rect& box, const engine::Vec2& a, const engine::Vec2& b) {
    // Clips the segment against the box one axis at a time, narrowing the part t0-t1 that lies
    // inside. For a box with x 10-20 and y 0-10 and a segment from (0,5) to (40,5), x gives 0.25
    // and 0.5 and y does not narrow it, so the answer is 0.25. A start inside the box gives 0.
    float t0 = 0.f, t1 = 1.f;
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float p[2] = {a.x, a.y};
    const float lo[2] = {box.getMinX(), box.getMinY()};
    const float hi[2] = {box.getMaxX(), box.getMaxY()};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this axis cannot be divided by its length here; it misses if it
        // lies outside the box's range and otherwise leaves t0 and t1 alone.
        if (std::fabs(d[axis]) < 1e-6f) {
            if (p[axis] < lo[axis] || p[axis] > hi[axis]) return -1.f;
            continue;
        }
        float ta = (lo[axis] - p[axis]) / d[axis];
        float tb = (hi[axis] - p[axis]) / d[axis];
        // Moving towards smaller coordinates meets the high edge first, so the two are put in
        // order.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // Touching a corner only is no pass through the box.
        if (t0 >= t1) return -1.f;
    }
    return t0;
}

} // namespace

BoxSprite* NormalSwapInteraction::neighbourOnSegment(Board* board, BoxSprite* from, const engine::Vec2& a,
                                                     const engine::Vec2& b) {
    if (!board || !from) return nullptr;
    static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    BoxSprite* best = nullptr;
    // Above any fraction segmentEntry can return, so the first neighbour hit is taken.
    float bestT = 2.f;
    // The touch box is compared in the space of the neighbour's parent, so the board points go
    // through world space first.
    const engine::Vec2 worldA = board->convertToWorldSpace(a), worldB = board->convertToWorldSpace(b);
    for (const auto& step : kSteps) {
        BoxSprite* n = board->getCandy(from->row + step[0], from->col + step[1]);
        if (!n || n == from || !n->isMovable() || !n->getParent()) continue;
        const int code = board->canBeSwaped(from, n);
        if (code != 1 && code != 2) continue;
        engine::Node* parent = n->getParent();
        const float t = segmentEntry(Board::getTouchBox(n), parent->convertToNodeSpace(worldA),
                                     parent->convertToNodeSpace(worldB));
        // The strict comparison keeps the earlier entry of kSteps when two neighbours are entered
        // at the same fraction.
        if (t >= 0.f && t < bestT) {
            bestT = t;
            best = n;
        }
    }
    return best;
}

bool NormalSwapInteraction::canSwapWith(BoxSprite* piece) const {
    if (!firstPiece || !piece || piece == firstPiece.get() || !piece->isMovable()) return false;
    if (piece->row == firstPiece->row && piece->col == firstPiece->col) return false;
    const int code = currentBoard()->canBeSwaped(firstPiece.get(), piece);
    return code == 1 || code == 2;
}

void NormalSwapInteraction::handleComplete() {
    // Must be set for both ways of swapping: handleTouchEnd reads it, and without it the lift
    // after a swap could count as a tap.
    _swappedThisTouch = true;
    clearSelection();
    completeWithPieces();
}

void NormalSwapInteraction::handleTouchBegin(const engine::Vec2& point) {
    _lastPoint = point;
    // Reset before the lock check, so a touch that begins under a lock does not keep the piece or
    // the swap mark of the touch before it.
    _touchPiece = nullptr;
    _swappedThisTouch = false;
    if (isInputLocked()) return;
    BoxSprite* piece = pieceAt(point);
    firstPiece = (piece && piece->isMovable()) ? piece : nullptr;
    _touchPiece = firstPiece;
    if (!firstPiece || !TouchOptions::isTapToSwapEnabled()) return;

    BoxSprite* selected = getSelectedPiece();
    // A second tap on the selected piece is left to handleTouchEnd, which clears the selection;
    // until then the touch can still become a drag.
    if (!selected || selected == piece) return;
    const int code = currentBoard()->canBeSwaped(selected, piece);
    if (code != 1 && code != 2) return;
    // The second tap of a tap-tap: the pair swaps now, and the rest of this touch drags nothing.
    firstPiece = selected;
    secondPiece = piece;
    handleComplete();
    firstPiece = nullptr;
}

void NormalSwapInteraction::handleTouchMove(const engine::Vec2& point) {
    const engine::Vec2 from = _lastPoint;
    // Moves on even when the sample is not used, so the next segment starts at the latest point
    // and not at one from before a lock.
    _lastPoint = point;
    if (!firstPiece || isInputLocked()) return;
    Board* board = currentBoard();
    BoxSprite* target = neighbourOnSegment(board, firstPiece.get(), from, point);
    if (!target) {
        // The rule as the finger's end point sees it: any piece under the finger.
        BoxSprite* under = pieceAt(point);
        if (canSwapWith(under)) target = under;
    }
    if (!target) return;
    secondPiece = target;
    handleComplete();
}

void NormalSwapInteraction::handleTouchEnd(const engine::Vec2& point) {
    if (!TouchOptions::isTapToSwapEnabled() || _swappedThisTouch || isInputLocked()) return;
    if (!_touchPiece) {
        clearSelection(); // a tap on no piece, or on one that cannot move
        return;
    }
    // A tap ends on the piece it began on; a drag that went elsewhere without a swap is no tap.
    if (pieceAt(point) != _touchPiece.get()) return;
    if (getSelectedPiece() == _touchPiece.get()) clearSelection();
    else select(_touchPiece.get());
}

BoxSprite* NormalSwapInteraction::getSelectedPiece() {
    Board* board = currentBoard();
    if (!_selected) return nullptr;
    // The RefPtr keeps the sprite alive after it has left the board, so a non-null pointer proves
    // nothing. The piece must still be on the board and in the cell where it was tapped.
    if (!board || _selected->destroyed || !board->containsSprite(_selected.get()) || _selected->row != _selectedRow ||
        _selected->col != _selectedCol) {
        clearSelection();
        return nullptr;
    }
    return _selected.get();
}

void NormalSwapInteraction::select(BoxSprite* piece) {
    clearSelection();
    Board* board = currentBoard();
    if (!board || !piece) return;
    // The selection is recorded before the effect layer is looked up, so it stands even when no
    // ring can be drawn.
    _selected = piece;
    _selectedRow = piece->row;
    _selectedCol = piece->col;
    engine::Node* layer = board->getLayer(Board::ZORDER_EFFECT);
    if (!layer) return;
    engine::Node* ring = engine::Node::create();
    ring->setName(kRingName);
    ring->setPosition(BoxSprite::cellCenter(piece->row, piece->col));
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDGeneralData>(
        quill::RunDataManager::Index_General);
    if (const quill::General* g = data ? data->getGeneralData() : nullptr) {
        if (engine::Node* art = PieceArt::createAnimation(g->cellMarkAni)) {
            ring->addChild(art);
            PieceArt::playLoop(art);
        }
    }
    layer->addChild(ring, kRingZOrder);
    _ring = ring;
}

void NormalSwapInteraction::clearSelection() {
    _selected = nullptr;
    _selectedRow = _selectedCol = -1;
    if (_ring) _ring->removeFromParent();
    _ring = nullptr;
}
