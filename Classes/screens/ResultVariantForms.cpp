/*
 * Ties four form names to the classes that build them, so that asking the form manager for
 * "victory_2", for example, creates a UIFormWinNative. RuntimeConfigManager::registerUI calls it
 * with the manager it uses for its own registrations.
 */
#include "screens/ResultVariantForms.h"

#include "quillCore/UICustomBase.h"
#include "quillCore/UIManager.h"
#include "screens/UIFormFiveStar.h"
#include "screens/UIFormLoseNative.h"
#include "screens/UIFormMoreAd.h"
#include "screens/UIFormWinNative.h"

namespace quill {

void registerResultVariants(qc::UIManager* ui) {
    ui->registUICustomControlCreateFunc("victory_2", "victory_2", &qc::UICustomBase::create<UIFormWinNative>);
    ui->registUICustomControlCreateFunc("failure_2", "failure_2", &qc::UICustomBase::create<UIFormLoseNative>);
    ui->registUICustomControlCreateFunc("more5_2", "more5_2", &qc::UICustomBase::create<UIFormMoreAd>);
    ui->registUICustomControlCreateFunc("like_1", "like_1", &qc::UICustomBase::create<UIFormFiveStar>);
}

} // namespace quill
