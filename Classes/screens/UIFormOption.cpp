/*
 * Connects the first-time badges and the tap-to-swap box to the settings store, which holds their
 * state: initUI reads each key to set the starting look, and the handlers write it back.
 * isTapToSwap and setTapToSwap are static, so the switch can be read or set without the form.
 */
#include "screens/UIFormOption.h"

#include "engine/Settings.h"
#include "platform/HostBridge.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UICheckBox.h"
#include "screens/FormText.h"
#include "screens/SoundSwitches.h"

namespace quill {

bool UIFormOption::isTapToSwap() { return engine::Settings::getInstance()->getBoolForKey(kTapToSwapKey, false); }

void UIFormOption::setTapToSwap(bool on) { engine::Settings::getInstance()->setBoolForKey(kTapToSwapKey, on); }

bool UIFormOption::initUI() {
    SoundSwitches::wire(this, "bt7", "bt8");
    engine::Settings* store = engine::Settings::getInstance();
    // A key never stored reads false, so the badge shows until its button is first pressed; the
    // handler then stores the flag and hides the badge at once.
    FormText::setShown(this, "or10", !store->getBoolForKey("MainMenuClicked", false));
    FormText::setShown(this, "or11", !store->getBoolForKey("FollowClicked", false));
    if (auto* more = getChildByName<qc::UIButton>("bt5"))
        more->setTouchEndedCallback([this](qc::UIButton*) {
            engine::Settings::getInstance()->setBoolForKey("MainMenuClicked", true);
            FormText::setShown(this, "or10", false);
        });
    if (auto* follow = getChildByName<qc::UIButton>("bt6"))
        follow->setTouchEndedCallback([this](qc::UIButton*) {
            engine::Settings::getInstance()->setBoolForKey("FollowClicked", true);
            HostBridge::clickUrl();
            FormText::setShown(this, "or11", false);
        });
    if (auto* tap = getChildByName<qc::UICheckBox>("bt9")) {
        // The box reads "on" when checked here: unlike the sound boxes it switches a feature on.
        tap->setSelected(isTapToSwap());
        tap->setChangeCallback([](qc::UICheckBox*, bool on) { setTapToSwap(on); });
    }
    return true;
}

} // namespace quill
