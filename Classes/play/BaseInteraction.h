// BaseInteraction: one input mode of the board (normal swap or a prop's target choice). The
// interaction controller routes every board touch, in the current board's node space, to the
// current mode; a mode that has made its choice completes through the controller.
//
// Every mode ignores a touch while the input is locked (isInputLocked): a piece on the board is
// moving or busy, the after-win clearing has begun, or a post-cascade pause runs.
//
// Depends on: LevelController, Board, BoxSprite.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

class Board;
class BoxSprite;
class InteractionController;
class LevelController;

class BaseInteraction {
public:
    BaseInteraction(LevelController* levelController, InteractionController* controller)
        : levelController(levelController), interactionController(controller) {}
    virtual ~BaseInteraction() = default;
    BaseInteraction(const BaseInteraction&) = delete;
    BaseInteraction& operator=(const BaseInteraction&) = delete;

    virtual void onEnter() = 0;
    virtual void onExit() = 0;
    // The choice is made: hand (firstPiece, secondPiece) to the controller.
    virtual void handleComplete() = 0;
    virtual void handleTouchBegin(const engine::Vec2& point) = 0;
    virtual void handleTouchMove(const engine::Vec2& point) = 0;
    virtual void handleTouchEnd(const engine::Vec2& point) = 0;
    // The panel's use button.
    virtual void useProp() = 0;

    LevelController* levelController;
    InteractionController* interactionController;
    engine::RefPtr<BoxSprite> firstPiece;
    engine::RefPtr<BoxSprite> secondPiece;

protected:
    Board* currentBoard() const;
    bool isInputLocked() const;
    // The piece under the point (board space), or null.
    BoxSprite* pieceAt(const engine::Vec2& point) const;
    void completeWithPieces();
};
