// HammerInteraction: the single hammer's mode. In its waiting state a touch on a piece that the
// hammer may hit (destroyable, not a treasure or a colour bomb) makes it the target and draws its
// marks; the panel's use button then plays the use animation and breaks it. CrossInteraction and
// ColorInteraction are the same mode with their own target test, marks and sound.
//
// Depends on: BaseInteraction, Board.
#pragma once

#include <string>

#include "play/BaseInteraction.h"

class HammerInteraction : public BaseInteraction {
public:
    static constexpr const char* kWaitingState = "waitingState";

    HammerInteraction(LevelController* levelController, InteractionController* controller);

    void onEnter() override {}
    void onExit() override {}
    void handleComplete() override { completeWithPieces(); }
    void handleTouchBegin(const engine::Vec2& point) override;
    void handleTouchMove(const engine::Vec2&) override {}
    void handleTouchEnd(const engine::Vec2&) override {}
    void useProp() override;

    std::string state;
    std::string waitingState = kWaitingState;

protected:
    virtual bool acceptsTarget(BoxSprite* piece);
    virtual int propType() const { return 0; }
    virtual const char* useSound() const { return "sounds/sound_item1.mp3"; }
};
