// quill::UIFormLoseNative: the lose form "failure_2", opened instead of "failure_1" when a native
// advertisement can be shown and the player can retry. Everything of the plain lose form, plus
// the host's native advertisement over "or3" or the gift "or6" in its place.
// Depends on: UIFormLose, NativeAdOrGift, GameData, HostBridge.
#pragma once

#include "screens/UIFormLose.h"

namespace quill {

class UIFormLoseNative : public UIFormLose {
public:
    bool initUI() override;
    void onExit() override;
    void ADOrGiftDisplay();
    void hideGiftFormNode();
};

} // namespace quill
