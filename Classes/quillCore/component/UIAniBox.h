// qc::UIAniBox (kind 0): a box that plays a frame animation of the catalogue in a loop
// (properties "anim" = animation set name, "animNo" = its number), or, from the form data's
// animation list (value 21), the file named there. Without either it shows its picture, if any.
#pragma once

#include "quillCore/UIBase.h"

namespace qc {

class AnimationPlayer;

class UIAniBox : public UIBase {
public:
    static UIAniBox* createWithData(const UIElementData& data);
    // Replaces what it shows with animation `number` of set `setName`, looping.
    void playAnimation(const std::string& setName, int number);
    AnimationPlayer* getPlayer() const { return _player; }

private:
    AnimationPlayer* _player = nullptr;  // child
};

} // namespace qc
