/*
 * Shows a piece count, written once on opening, and leads on to the collection form or closes.
 */
#include "screens/UIFormDebrisTip.h"

#include "progress/DebrisCollection.h"
#include "progress/NewGameData.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"
#include "screens/UIFormDebrisCollect.h"

namespace quill {

bool UIFormDebrisTip::initUI() {
    NewGameData* data = NewGameData::getInstance();
    // Taken from the collection form's own rule so that both agree: five pieces with the reward
    // untaken read "Lantern 1: 5/5", not an empty second lantern.
    const auto view = UIFormDebrisCollect::viewFor(data->getCurDebrisCount(), data->isGetAllDebris_1Reward(),
                                                   data->isGetAllDebris_2Reward());
    FormText::setText(this, "tb1", "Lantern " + std::to_string(view.set) + ": " + std::to_string(view.pieces) + "/" +
                                       std::to_string(DebrisCollection::kPiecesPerSet));
    FormText::onTap(this, "bt1", [] {
        qc::UIManager* ui = qc::UIManager::getInstance();
        // This notice goes first, so the collection takes its place instead of opening over it.
        ui->removePopUpFormByName(kForm);
        ui->popUpFormByName(UIFormDebrisCollect::kForm, true);
    });
    FormText::onTap(this, "bt2", [] { qc::UIManager::getInstance()->removePopUpFormByName(kForm); });
    return true;
}

} // namespace quill
