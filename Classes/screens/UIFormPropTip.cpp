/*
 * Shows one to three rewards, flies them to the coin counter or the bag when collected, and closes
 * itself. initUI hides the slots, then an initUi overload passes its items to fill, which assigns
 * slots and records each item in _fly and _counts. A tap runs collect once: it starts the flights
 * and the fade and schedules finish, which may open the double offer before removing the form.
 * Nothing here adds to the player's coins or props, so callers grant the goods themselves.
 */
#include "screens/UIFormPropTip.h"

#include "effects/GameFunction.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Sprite.h"
#include "engine/base/Log.h"
#include "platform/ADs.h"
#include "platform/HostBridge.h"
#include "progress/GameData.h"
#include "progress/rundata/RDPropData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/ParticleGroup.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIBGSprite.h"
#include "quillCore/component/UIButton.h"
#include "screens/CommonTools.h"
#include "screens/FormText.h"

namespace quill {

namespace {

constexpr const char* kCoinCounter = "or16";
constexpr const char* kBag = "or15";
constexpr const char* kBagParts[] = {"or12", "or14"};
constexpr const char* kDoubledMark = "or13";
constexpr const char* kItemPanel = "panel";
constexpr int kFlightSpread = 3;

// Fades the element and everything under it (opacity is not inherited by children).
void fadeTree(engine::Node* node, float seconds) {
    if (!node) return;
    node->runAction(engine::FadeOut::create(seconds));
    for (engine::Node* child : node->getChildren()) fadeTree(child, seconds);
}

const Prop* propOf(ItemType item) {
    // Item numbers run one above prop numbers, so item 4 looks up record 3.
    const int index = static_cast<int>(item) - 1;
    const auto* props = RunDataManager::getInstance()->getRunData<RDPropData>(RunDataManager::Index_Prop);
    return props ? props->getPropByType(index) : nullptr;
}

} // namespace

// Hands out a reference to one shared function, so whoever provides the double offer can assign
// it; it is empty until then, and finish tests for that.
std::function<bool(ItemType, int)>& UIFormPropTip::doubleOfferOpener() {
    static std::function<bool(ItemType, int)> opener;
    return opener;
}

// Opens the notice with a single item and no doubled mark; false means the form didn't open.
// popUp(ItemType::Coins, 100) fills the middle slot with "x 100".
bool UIFormPropTip::popUp(ItemType item, int count) {
    auto* tip = qc::UIManager::getInstance()->popUpFormByNameTo<UIFormPropTip>(kForm, true);
    if (!tip) return false;
    tip->initUi(item, count, false);
    return true;
}

bool UIFormPropTip::initUI() {
    auto coins = [this] { FormText::setText(this, "tb10", std::to_string(GameData::getInstance()->getGold())); };
    coins();
    qc::UIManager::getInstance()->registerUIRefreshFunctionWithName(qc::UIRefreshEvent::UpdateCoin, this, coins);
    FormText::onTap(this, "bt1", [this] { collect(); });
    for (const char* holder : {"or3", "or4", "or5", kDoubledMark}) FormText::setShown(this, holder, false);
    return true;
}

void UIFormPropTip::initUi(ItemType item, int count, bool doubled) { fill({{item, count}}, doubled); }

void UIFormPropTip::initUi(ItemType first, int firstCount, ItemType second, int secondCount) {
    fill({{first, firstCount}, {second, secondCount}}, false);
}

void UIFormPropTip::initUi(ItemType first, int firstCount, ItemType second, int secondCount, ItemType third,
                           int thirdCount) {
    fill({{first, firstCount}, {second, secondCount}, {third, thirdCount}}, false);
}

void UIFormPropTip::fill(const std::vector<std::pair<ItemType, int>>& items, bool doubled) {
    // The middle slot holds a single item; two sit left and right of it; three use all three.
    static const Slot middle{"or3", "tb4", "tb7"};
    static const Slot left{"or4", "tb3", "tb6"};
    static const Slot right{"or5", "tb8", "tb9"};
    std::vector<const Slot*> slots;
    if (items.size() == 1) slots = {&middle};
    else if (items.size() == 2) slots = {&left, &right};
    else slots = {&left, &middle, &right};
    // Filling again replaces the earlier items, so no stale one flies or is offered for doubling.
    _fly.clear();
    _counts.clear();
    for (const char* holder : {"or3", "or4", "or5"}) FormText::setShown(this, holder, false);
    // Items beyond the third have no slot and are dropped; an empty list shows none.
    for (size_t i = 0; i < items.size() && i < slots.size(); ++i)
        showItem(*slots[i], items[i].first, items[i].second, doubled);
    FormText::setShown(this, kDoubledMark, doubled);
}

void UIFormPropTip::showItem(const Slot& slot, ItemType item, int count, bool doubled) {
    FormText::setShown(this, slot.holder, true);
    FormText::setText(this, slot.count, "x " + std::to_string(count));
    auto* picture = getChildByName<qc::UIBGSprite>(slot.picture);
    if (item == ItemType::Coins) {
        if (picture) picture->setPicture(coinPicture());
    } else {
        if (picture) picture->setPicture("");
        const Prop* prop = propOf(item);
        qc::AnimationPlayer* icon = prop ? FormText::putAnimation(this, slot.picture, prop->icon) : nullptr;
        CommonTools::fitToBox(icon, picture);
        if (!icon)
            engine::logAt(engine::LogLevel::Warn, "Reward notice: no picture for item %d", static_cast<int>(item));
    }
    // Both lists grow together, so the same index means the same item; finish relies on that for
    // the first one. An item without a picture is still recorded.
    _fly.push_back(FlyData{slot.picture, item, doubled});
    _counts.push_back(count);
}

void UIFormPropTip::collect() {
    if (_collecting) return;
    // The flag and the disabled button make collecting a one-time step, so the flights and the
    // close timer aren't started twice.
    _collecting = true;
    FormText::setTouchable(this, "bt1", false);
    // The flyers are added to the form itself, not to the panel, so the fade below doesn't reach
    // them.
    for (const FlyData& fly : _fly) flyItem(fly);
    fadeTree(findElement(kItemPanel), kFadeSeconds);
    // Closing depends on this timer, not on the flights, so the form closes even if nothing could
    // fly.
    scheduleOnce([this](float) { finish(); }, kCloseDelay, "tipsClose");
}

void UIFormPropTip::flyItem(const FlyData& fly) {
    qc::UIBase* from = findElement(fly.element);
    const bool coins = fly.type == ItemType::Coins;
    qc::UIBase* to = findElement(coins ? kCoinCounter : kBag);
    if (!from || !to) return;
    engine::Sprite* flyer = nullptr;
    if (coins) flyer = engine::Sprite::create(coinPicture());
    else if (const Prop* prop = propOf(fly.type)) flyer = qc::AnimationPlayer::create(prop->icon);
    if (!flyer) return;
    CommonTools::fitToBox(flyer, from);
    // The picture's position goes through world space because its parent may not be the form; the
    // target below is converted the same way.
    flyer->setPosition(convertToNodeSpace(from->convertToWorldSpaceAR(engine::Vec2::ZERO)));
    addChild(flyer, 1000);
    if (engine::Node* trail = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName("tuowei")) {
        const engine::Size& s = flyer->getContentSize();
        trail->setPosition(s.width * 0.5f, s.height * 0.5f);
        flyer->addChild(trail, -1);
    }
    const engine::Vec2 target = convertToNodeSpace(to->convertToWorldSpaceAR(engine::Vec2::ZERO));
    // Holds a reference of its own, so the node still exists when the landing callback takes it
    // off the form.
    engine::RefPtr<engine::Node> keep(flyer);
    GameFunction::curveRandFlight(flyer, target, 0.f, kFlightSeconds, kFlightSpread, [this, keep, coins] {
        keep->removeFromParent();
        if (coins) {
            if (qc::UIBase* counter = findElement(kCoinCounter)) {
                // A second coin item landing mid-pulse would otherwise start from an enlarged
                // counter; stopping and resetting gives each landing the same pulse, up to 1.2 and
                // back within 0.3 seconds.
                counter->stopAllActions();
                counter->setScale(1.f);
                counter->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                                            engine::ScaleTo::create(0.2f, 1.f)));
            }
            return;
        }
        GameFunction::nodeShake(findElement(kBag), 2.f, "");
        for (const char* part : kBagParts) GameFunction::nodeShake(findElement(part), 2.f, "");
    });
}

void UIFormPropTip::finish() {
    // A notice after a purchase never leads to the double offer: only the callers that allow it.
    if (_doubleOfferAllowed && !_fly.empty() && GameData::getInstance()->isPopDoubleFormEnable() &&
        HostBridge::hasRewardAd(AdTag::FreeVideo) && doubleOfferOpener()) {
        // Only the first item is offered for doubling; the opener's result is ignored and the
        // notice closes either way.
        doubleOfferOpener()(_fly.front().type, _counts.front());
    }
    qc::UIManager::getInstance()->removePopUpFormByName(kForm);
}

} // namespace quill
