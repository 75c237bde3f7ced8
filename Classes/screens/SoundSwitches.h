// SoundSwitches: the music and sound check boxes of both options forms. A box is checked while
// its channel may NOT play (the box reads "off"); a change goes to qc::SoundManager and is saved.
// Depends on: qc::UICheckBox, qc::SoundManager, GameData.
#pragma once

#include <string>

namespace qc {
class UIBase;
}

namespace SoundSwitches {

void wire(qc::UIBase* form, const std::string& musicBox, const std::string& soundBox);

} // namespace SoundSwitches
