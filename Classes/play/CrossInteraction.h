// CrossInteraction: the cross hammer's mode; as the single hammer, with its own target test.
#pragma once

#include "play/HammerInteraction.h"

class CrossInteraction : public HammerInteraction {
public:
    using HammerInteraction::HammerInteraction;

protected:
    bool acceptsTarget(BoxSprite* piece) override;
    int propType() const override { return 1; }
    const char* useSound() const override { return "sounds/sound_item2.mp3"; }
};
