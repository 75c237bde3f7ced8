/*
 * Sets two check boxes from the sound manager's permission flags, then writes each change back
 * inverted and saves it. The callbacks capture nothing and fetch the singletons when they run, so
 * they hold no pointer to the form. A box the form lacks is skipped without affecting the other.
 */
#include "screens/SoundSwitches.h"

#include "progress/GameData.h"
#include "quillCore/SoundManager.h"
#include "quillCore/UIBase.h"
#include "quillCore/component/UICheckBox.h"

namespace SoundSwitches {

void wire(qc::UIBase* form, const std::string& musicBox, const std::string& soundBox) {
    qc::SoundManager* sound = qc::SoundManager::getInstance();
    if (auto* music = form->getChildByName<qc::UICheckBox>(musicBox)) {
        // Set before the callback is attached, so showing the stored state cannot itself cause a
        // save.
        music->setSelected(!sound->isMusicCanPlay());
        music->setChangeCallback([](qc::UICheckBox*, bool off) {
            qc::SoundManager* s = qc::SoundManager::getInstance();
            if (off) s->setMusicPause();
            else s->setMusicResume();
            s->setMusicCanPlay(!off);
            GameData::getInstance()->saveMusic();
        });
    }
    if (auto* effects = form->getChildByName<qc::UICheckBox>(soundBox)) {
        effects->setSelected(!sound->isSoundCanPlay());
        effects->setChangeCallback([](qc::UICheckBox*, bool off) {
            qc::SoundManager::getInstance()->setSoundCanPlay(!off);
            GameData::getInstance()->saveMusic();
        });
    }
}

} // namespace SoundSwitches
