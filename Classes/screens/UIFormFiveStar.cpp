#include "screens/UIFormFiveStar.h"

#include <algorithm>

#include "platform/ADs.h"
#include "platform/HostBridge.h"
#include "progress/GameData.h"
#include "progress/GameDataSaveType.h"
#include "quillCore/UIManager.h"
#include "screens/FormText.h"

namespace quill {

namespace {
constexpr int kFirstStarElement = 10; // "or10" is the first star
} // namespace

bool UIFormFiveStar::initUI() {
    for (int i = 1; i <= kMaxStars; ++i) FormText::onTap(this, "st" + std::to_string(i), [this, i] { chooseStars(i); });
    FormText::onTap(this, "bt1", [this] { confirm(); });
    chooseStars(kMaxStars);
    return true;
}

void UIFormFiveStar::chooseStars(int stars) {
    _stars = std::clamp(stars, 1, kMaxStars);
    GameData::getInstance()->setPointStarNum(_stars);
    for (int i = 0; i < kMaxStars; ++i)
        FormText::setShown(this, "or" + std::to_string(kFirstStarElement + i), i < _stars);
}

void UIFormFiveStar::confirm() {
    GameData::getInstance()->save(GameDataSaveType::Rating);
    // The rating page takes the screen like an advertisement: coming back from it is no return
    // from a break that would earn the return advertisement.
    ADs::getInstance()->markAdNow();
    HostBridge::rate();
    qc::UIManager::getInstance()->removePopUpFormByName("like_1");
}

} // namespace quill
