// RefreshInteraction: the shuffle's mode. It has no target and ignores touches; the panel's use
// button rearranges the board's uncovered normal pieces.
#pragma once

#include "play/BaseInteraction.h"

class RefreshInteraction : public BaseInteraction {
public:
    using BaseInteraction::BaseInteraction;

    void onEnter() override {}
    void onExit() override {}
    void handleComplete() override {}
    void handleTouchBegin(const engine::Vec2&) override {}
    void handleTouchMove(const engine::Vec2&) override {}
    void handleTouchEnd(const engine::Vec2&) override {}
    void useProp() override;
};
