// ColorInteraction: the colour hammer's mode; any coloured piece in a movable cell is a target.
#pragma once

#include "play/HammerInteraction.h"

class ColorInteraction : public HammerInteraction {
public:
    using HammerInteraction::HammerInteraction;

protected:
    bool acceptsTarget(BoxSprite* piece) override;
    int propType() const override { return 2; }
    const char* useSound() const override { return "sounds/sound_item3.mp3"; }
};
