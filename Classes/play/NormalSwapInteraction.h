// NormalSwapInteraction: the normal mode. A finger put on a movable piece and dragged into a
// movable orthogonal neighbour's box tries the swap of the two (Board::trySwapItem): no distance
// threshold, the drag counts as soon as the finger enters the neighbour's box. A fast flick whose
// motion samples jump past the neighbour in one step did pass through it, so the segment between
// two samples is tested, not only where it ends.
//
// With tap-to-swap on (TouchOptions), a tap on a piece also selects it (a ring on its cell); a
// tap on a neighbour of the selected piece swaps the two, a tap on another piece moves the
// selection there, a tap on the selected piece or on no piece clears it. Off, touch end does
// nothing and only drags swap.
//
// Depends on: BaseInteraction, Board, BoxSprite, TouchOptions.
#pragma once

#include "engine/Node.h"
#include "play/BaseInteraction.h"

class NormalSwapInteraction : public BaseInteraction {
public:
    using BaseInteraction::BaseInteraction;

    void onEnter() override {}
    void onExit() override { clearSelection(); }
    void handleComplete() override;
    void handleTouchBegin(const engine::Vec2& point) override;
    void handleTouchMove(const engine::Vec2& point) override;
    void handleTouchEnd(const engine::Vec2& point) override;
    void useProp() override {}

    // The tap-selected piece, or null (also when it has moved or gone since it was tapped).
    BoxSprite* getSelectedPiece();
    void clearSelection();

    // The earliest movable orthogonal neighbour of `from` that the segment a-b (board space)
    // enters and that may swap with it (canBeSwaped 1 or 2); null when there is none.
    static BoxSprite* neighbourOnSegment(Board* board, BoxSprite* from, const engine::Vec2& a, const engine::Vec2& b);

private:
    void select(BoxSprite* piece);
    bool canSwapWith(BoxSprite* piece) const;

    engine::Vec2 _lastPoint;                // the previous motion sample, board space
    engine::RefPtr<BoxSprite> _touchPiece;  // the movable piece the touch began on
    bool _swappedThisTouch = false;
    engine::RefPtr<BoxSprite> _selected;
    int _selectedRow = -1, _selectedCol = -1;
    engine::RefPtr<engine::Node> _ring;
};
