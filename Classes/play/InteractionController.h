// InteractionController: routes every touch on the board to the current input mode. It owns one
// object per mode (normal swap and the five props' modes), created and deleted together with it,
// and carries out what a mode has chosen, by the level controller's interactionMode: the prop's
// marks, the exchange, or the normal swap attempt.
//
// The board's touch listener lives here rather than on the board: the board does not know the
// modes. A touch starts (is claimed) only while the level controller is settled and the board
// takes touches; moves and ends of a claimed touch always reach the mode, which applies its own
// input lock.
//
// Depends on: LevelController, Board, the six modes, the engine's touch listener.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "progress/GamePropsType.h"

class BaseInteraction;
class Board;
class ColorInteraction;
class CrossInteraction;
class ExchangeInteraction;
class HammerInteraction;
class LevelController;
class NormalSwapInteraction;
class RefreshInteraction;
struct Interaction;
namespace engine {
class EventListener;
}

class InteractionController {
public:
    // A new controller with all six modes, in the normal-swap mode (init).
    static InteractionController* create(LevelController* levelController);
    ~InteractionController();
    InteractionController(const InteractionController&) = delete;
    InteractionController& operator=(const InteractionController&) = delete;

    void init();
    void setInteraction(BaseInteraction* mode);
    // 0 hammer, 1 cross, 2 colour, 4 refresh, 5 exchange, 7 normal swap; anything else is ignored.
    void setInteraction(GamePropsType type);
    BaseInteraction* getCurrentInteraction() const { return _current; }
    void onInteractionComplete(const Interaction& interaction);
    // The level is being torn down: no mode is current any more.
    void dispose();

    NormalSwapInteraction* getNormalSwapInteraction() const { return _normal.get(); }
    BaseInteraction* getInteraction(GamePropsType type) const;

    // The board's own touch listener on every board of the level (called once the boards are
    // drawn); the listeners go with this controller.
    void listenToBoards();

    // Touch entry points, world coordinates; the board listener and the prop panel's listener call
    // these. touchBegan answers whether the board claims the touch.
    bool touchBegan(Board* board, const engine::Vec2& world);
    void touchMoved(const engine::Vec2& world);
    void touchEnded(const engine::Vec2& world);
    // The panel's listener passes every touch on without the board's start rule.
    void panelTouchBegan(const engine::Vec2& world);

    LevelController* levelController;

private:
    explicit InteractionController(LevelController* levelController);
    Board* currentBoard() const;
    engine::Vec2 toBoard(const engine::Vec2& world) const;

    BaseInteraction* _current = nullptr;
    std::unique_ptr<NormalSwapInteraction> _normal;
    std::unique_ptr<HammerInteraction> _hammer;
    std::unique_ptr<CrossInteraction> _cross;
    std::unique_ptr<ColorInteraction> _color;
    std::unique_ptr<RefreshInteraction> _refresh;
    std::unique_ptr<ExchangeInteraction> _exchange;
    std::vector<engine::EventListener*> _listeners; // retained
};
