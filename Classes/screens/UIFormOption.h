// quill::UIFormOption: the menu's options "settings_1": music "bt7" and sound "bt8" switches,
// "More games" "bt5" and "Follow us" "bt6" with their first-time badges, and our own
// tap-to-swap switch "bt9" (a tap on a piece, then a tap on its neighbour, swaps them; kept under
// "lf_TapToSwap" in the settings store, read by the play screen through isTapToSwap).
// Depends on: qc forms, SoundSwitches, the settings store, HostBridge.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormOption : public qc::UICustomBase {
public:
    static constexpr const char* kTapToSwapKey = "lf_TapToSwap";

    bool initUI() override;
    static bool isTapToSwap();
    static void setTapToSwap(bool on);
};

} // namespace quill
