// quill::UIFormWinNative: the win form "victory_2", opened instead of "victory_1" when a native
// advertisement can be shown (past the first fifteen levels). The result is applied first, then
// the stars from "or5", the score with its new-best badge "or9", and either the host's native
// advertisement over "or3" or the gift "or10" (always the gift after a win that collected a
// debris). Its buttons are those of the plain win form; it never asks for a rating.
// Depends on: UIFormWin, NativeAdOrGift, LevelManager, GameData, HostBridge.
#pragma once

#include "screens/UIFormWin.h"

namespace quill {

class UIFormWinNative : public UIFormWin {
public:
    bool initUI() override;
    void onExit() override;
    // The gift or the advertisement; the gift always after a debris was collected.
    void ADOrGiftDisplay();
    void hideGiftFormNode();
    bool isDebrisCollected() const { return _debrisCollected; }

private:
    bool _debrisCollected = false;
};

} // namespace quill
