/*
 * Gathers what a reward rule grants and shows it in one notice. grantThenShow puts a collector in
 * place of the shared tip hook while the rule runs, restores the hook, and only then opens the
 * notice. show and installDoubleOffer exist in two forms, picked at compile time: with
 * UIFormPropTip the notice gets the items and an installed opener makes the double offer; without
 * it the labels are filled here and the offer is timed on the running scene. The item helpers work
 * from the same item values in both builds.
 */
#include "screens/DailyRewardNotice.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/base/Log.h"
#include "platform/ADs.h"
#include "platform/HostBridge.h"
#include "progress/GameData.h"
#include "progress/ItemType.h"
#include "progress/ProgressHooks.h"
#include "progress/rundata/RDPropData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIBGSprite.h"
#include "screens/FormText.h"
#include "screens/UIFormDoubleTip.h"

// The shops' reward notice (flights to the counters, its own double offer) is used where it is
// built; until then a stand-in fills the notice form's labels. Both take the same grants.
#if __has_include("screens/UIFormPropTip.h")
#include "screens/UIFormPropTip.h"
#define LANTERNFALL_HAS_PROP_TIP 1
#else
#define LANTERNFALL_HAS_PROP_TIP 0
#endif

namespace DailyRewardNotice {

namespace {

// While a rule runs, its tip requests are noted here instead of opening one notice per item.
class TipCollector {
public:
    TipCollector() : _saved(ProgressHooks::rewardTip()) {
        // The hook holds `this`, so the collector must live as long as the hook is in place; the
        // destructor sees to that. A false answer tells the rule that no notice can be opened, and
        // then nothing is noted.
        ProgressHooks::rewardTip() = [this](int item, int count) {
            if (!canShow()) return false;
            _items.emplace_back(item, count);
            return true;
        };
    }
    // Being in the destructor, this also runs if the rule throws, and nested collectors hand the
    // hook back in reverse order.
    ~TipCollector() { ProgressHooks::rewardTip() = std::move(_saved); }
    // A copy would put the saved hook back a second time, while the installed hook still pointed
    // at the first object.
    TipCollector(const TipCollector&) = delete;
    TipCollector& operator=(const TipCollector&) = delete;
    // Moves the list out, so it is meant to be called once, after the rule has returned.
    Items take() { return std::move(_items); }

private:
    std::function<bool(int, int)> _saved;
    Items _items;
};

#if !LANTERNFALL_HAS_PROP_TIP
const char* const kItemLabels[] = {"tb1", "tb3", "tb6"};

void offerDouble(const std::pair<int, int>& first) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // On the scene, so a scene change in the meantime drops the offer with the screen it was for.
    scene->scheduleOnce(
        [first](float) {
            // Asked when the delay is over and not at the tap, since the pacing or the ad's
            // readiness can change in between.
            if (!GameData::getInstance()->isPopDoubleFormEnable() || !HostBridge::hasRewardAd(AdTag::FreeVideo)) return;
            auto* offer = qc::UIManager::getInstance()->popUpFormByNameTo<quill::UIFormDoubleTip>("tips_4", true);
            if (offer) offer->initWithTypeAndCount(first.first, first.second);
        },
        kDoubleOfferDelay, "dailyDoubleOffer");
}
#endif

} // namespace

bool canShow() { return qc::UIManager::getInstance()->getFormData(kNoticeForm) != nullptr; }

Items grantThenShow(const std::function<void()>& grant, bool doubleOfferAllowed) {
    Items items;
    {
        // The inner block ends the collector before show runs, so a tip asked for while the notice
        // opens reaches the former hook.
        TipCollector collector;
        grant();
        items = collector.take();
    }
    // The result of show is not passed on: the caller gets the noted items even if the notice
    // could not be opened.
    if (!items.empty()) show(items, doubleOfferAllowed);
    return items;
}

#if LANTERNFALL_HAS_PROP_TIP
bool show(const Items& items, bool doubleOfferAllowed, bool doubled) {
    if (items.empty()) return false;
    auto* notice = qc::UIManager::getInstance()->popUpFormByNameTo<quill::UIFormPropTip>(kNoticeForm, true);
    if (!notice) {
        engine::logAt(engine::LogLevel::Warn, "DailyRewardNotice: %s could not be opened", kNoticeForm);
        return false;
    }
    auto item = [&items](size_t i) { return static_cast<ItemType>(items[i].first); };
    // The size picks the overload, so no index past the end is read. The last branch takes three
    // or more and passes the first three.
    if (items.size() == 1) notice->initUi(item(0), items[0].second, doubled);
    else if (items.size() == 2) notice->initUi(item(0), items[0].second, item(1), items[1].second);
    else notice->initUi(item(0), items[0].second, item(1), items[1].second, item(2), items[2].second);
    notice->setDoubleOfferAllowed(doubleOfferAllowed && !doubled);
    return true;
}

void installDoubleOffer() {
    // Captures nothing, so it can stay installed however many notices come and go.
    quill::UIFormPropTip::doubleOfferOpener() = [](ItemType item, int count) {
        auto* offer = qc::UIManager::getInstance()->popUpFormByNameTo<quill::UIFormDoubleTip>("tips_4", true);
        if (offer) offer->initWithTypeAndCount(static_cast<int>(item), count);
        return offer != nullptr;
    };
}
#else
bool show(const Items& items, bool doubleOfferAllowed, bool doubled) {
    if (items.empty()) return false;
    qc::UIManager* ui = qc::UIManager::getInstance();
    qc::UIBase* notice = ui->popUpFormByName(kNoticeForm, true);
    if (!notice) {
        engine::logAt(engine::LogLevel::Warn, "DailyRewardNotice: %s could not be opened", kNoticeForm);
        return false;
    }
    // Limited by the shorter of the two lists: two items fill tb1 and tb3, and five items fill the
    // three labels with the first three.
    const size_t shown = std::min(items.size(), std::size(kItemLabels));
    for (size_t i = 0; i < shown; ++i)
        FormText::setText(notice, kItemLabels[i], itemName(items[i].first) + "  " + countText(items[i].second));
    if (doubled) FormText::setText(notice, "tb10", "Doubled!");
    const bool offer = doubleOfferAllowed && !doubled;
    // Copied, because the tap comes after this call has returned, when the caller's list may be
    // gone.
    const std::pair<int, int> first = items.front();
    FormText::onTap(notice, "bt1", [offer, first] {
        qc::UIManager::getInstance()->removePopUpFormByName(kNoticeForm);
        if (offer) offerDouble(first);
    });
    return true;
}

void installDoubleOffer() {}
#endif

std::string itemName(int item) {
    if (item == static_cast<int>(ItemType::Coins)) return "Coins";
    auto* props = quill::RunDataManager::getInstance()->getRunData<quill::RDPropData>(quill::RunDataManager::Index_Prop);
    // Item values lie one above prop types, so item 3 looks up type 2. Without the records, the
    // prop or its name, the plain word below is used.
    const quill::Prop* prop = props ? props->getPropByType(item - 1) : nullptr;
    return prop && !prop->name.empty() ? prop->name : "Prop";
}

std::string countText(int count) { return "x " + std::to_string(count); }

void putItemPicture(qc::UIBase* holder, int item) {
    // The cast gives null both for a missing holder and for an element of another class, so either
    // is left alone.
    auto* picture = dynamic_cast<qc::UIBGSprite*>(holder);
    if (!picture) return;
    if (item == static_cast<int>(ItemType::Coins)) {
        picture->setPicture("img/coin.png");
        return;
    }
    // Props 0, 1, 2, 4 and 5 have pictures of their own; item 4 (kind 3) is no prop in stock.
    const int kind = item - 1;
    // Item 3 gives kind 2 and img/ui/prop_2.png; item 7 gives kind 6, beyond the last picture, and
    // takes the other branch.
    if (kind >= 0 && kind <= 5 && kind != 3) picture->setPicture("img/ui/prop_" + std::to_string(kind) + ".png");
    else picture->setPicture("");
}

} // namespace DailyRewardNotice
