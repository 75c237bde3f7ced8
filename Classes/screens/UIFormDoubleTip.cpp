#include "screens/UIFormDoubleTip.h"

#include "platform/ADs.h"
#include "platform/QuillSDK.h"
#include "progress/GameData.h"
#include "progress/ItemType.h"
#include "engine/Settings.h"
#include "quillCore/UIManager.h"
#include "screens/DailyRewardNotice.h"
#include "screens/FormText.h"

namespace quill {

namespace {

// The reward slot's occupant while an offer may be waiting: recognisable by its type, so a second
// offer does not wrap the first one's forwarder again.
struct DoubleRewardForwarder {
    QuillSDK::RewardAdCallback next;
    void operator()(bool finished, int rewardId) const {
        if (rewardId == UIFormDoubleTip::kRewardId) {
            qc::UIManager::getInstance()->callUIRefreshFunctionsWithName(UIFormDoubleTip::kAwardEvent);
            return;
        }
        if (next) next(finished, rewardId);
    }
};

} // namespace

void UIFormDoubleTip::installRewardHandler() {
    if (QuillSDK::rewardAdCallback_.target<DoubleRewardForwarder>()) return;
    QuillSDK::rewardAdCallback_ = DoubleRewardForwarder{QuillSDK::rewardAdCallback_};
}

bool UIFormDoubleTip::initUI() {
    FormText::onTap(this, "bt1", [this] { watchVideo(); });
    FormText::onTap(this, "bt2", [this] { close(); });
    FormText::setTouchable(this, "bt1", false); // until there is something to double
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName(kAwardEvent, this, [this] { onAward(); });
    return true;
}

void UIFormDoubleTip::initWithTypeAndCount(int item, int count) {
    if (count <= 0) return;
    _item = item;
    _count = count;
    DailyRewardNotice::putItemPicture(findElement("or1"), item);
    FormText::setText(this, "tb2", DailyRewardNotice::countText(count) + "  >  " + DailyRewardNotice::countText(count * 2));
    FormText::setTouchable(this, "bt1", true);
}

void UIFormDoubleTip::watchVideo() {
    if (_item < 0 || _awarded) return;
    _waitingForVideo = true;
    installRewardHandler();
    ADs::getInstance()->showRewardADWithLoading(AdTag::FreeVideo, kRewardId);
}

void UIFormDoubleTip::onAward() {
    if (!_waitingForVideo || _awarded || _item < 0) return;
    _awarded = true;
    _waitingForVideo = false;
    {
        engine::SettingsGroup group;
        GameData::getInstance()->setItem(static_cast<ItemType>(_item), _count);
    }
    const DailyRewardNotice::Items doubled = {{_item, _count * 2}};
    close();
    DailyRewardNotice::show(doubled, false, true);
}

void UIFormDoubleTip::close() {
    qc::UIManager::getInstance()->removePopUpFormByName(kForm);
}

void UIFormDoubleTip::onExit() {
    // However it went (declined, doubled, or taken away with the scene), the offer was made.
    if (!_counted) {
        _counted = true;
        GameData::getInstance()->disposeDataByPopDoubleFormEnd();
    }
    qc::UICustomBase::onExit();
}

} // namespace quill
