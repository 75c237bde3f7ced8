// ExchangeInteraction: the exchange prop's mode. A touch on a movable piece picks it and marks
// the neighbours it may take; dragging into one of them exchanges the two at once, walls or not
// and whether or not a line is made, and closes the panel.
#pragma once

#include "play/BaseInteraction.h"

class ExchangeInteraction : public BaseInteraction {
public:
    using BaseInteraction::BaseInteraction;

    void onEnter() override {}
    void onExit() override {}
    void handleComplete() override;
    void handleTouchBegin(const engine::Vec2& point) override;
    void handleTouchMove(const engine::Vec2& point) override;
    void handleTouchEnd(const engine::Vec2&) override {}
    void useProp() override {}

private:
    engine::Vec2 _lastPoint; // the previous motion sample, board space
};
