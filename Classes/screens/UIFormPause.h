// quill::UIFormPause: the in-level options "settings_2": music "bt2" and sound "bt3" switches,
// resume "bt1" (closes, from the form data), leave "bt4": through the lose-a-life warning once
// the player has moved (the life stays spent), otherwise to the levels map with the life back
// when no move was made.
// Depends on: qc forms, SoundSwitches, LifeManager, NewGameData, UIFormMinusLifeTip.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormPause : public qc::UICustomBase {
public:
    bool initUI() override;
    static void leaveLevel();
};

} // namespace quill
