// quill::UIFormPropTip: the reward notice "tips_1" that every grant shows. The caller grants and
// saves first, then pops the notice up and fills it with one to three (item, count) pairs; the
// collect button flies each item from its picture to the notice's coin counter or bag, fades the
// notice and closes it 1.5 s later, offering the double reward first when the caller allowed it.
//
//     GameData::getInstance()->setItem(ItemType::Coins, 100);          // the grant, saved
//     UIFormPropTip::popUp(ItemType::Coins, 100);                      // then the notice
//     // or, to fill it yourself (a doubled result, a daily-task reward):
//     if (auto* tip = qc::UIManager::getInstance()->popUpFormByNameTo<UIFormPropTip>("tips_1", true)) {
//         tip->initUi(ItemType::PropItem1, 2, ItemType::Coins, 50);
//         tip->setDoubleOfferAllowed(true);
//     }
//
// The double-reward form belongs to the daily screens: they fill doubleOfferOpener() with what
// opens "tips_4" for an item; while it is empty no offer is made.
// Depends on: qc forms, GameData, RDPropData, HostBridge (a video ready), GameFunction (flights).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "progress/ItemType.h"
#include "quillCore/UICustomBase.h"

namespace quill {

// One item the notice shows: the element holding its picture, the item and the doubled flag.
struct FlyData {
    std::string element;
    ItemType type = ItemType::Coins;
    bool doubled = false;
};

class UIFormPropTip : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "tips_1";
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kCloseDelay = 1.5f; // seconds from collect to the offer and the close

    // Opens "tips_1" (blurred) for one item; false when the form could not be shown.
    static bool popUp(ItemType item, int count);
    // Opens "tips_4" for the first item of a collected notice; false when it did not open.
    static std::function<bool(ItemType item, int count)>& doubleOfferOpener();

    bool initUI() override;
    void initUi(ItemType item, int count, bool doubled);
    void initUi(ItemType first, int firstCount, ItemType second, int secondCount);
    void initUi(ItemType first, int firstCount, ItemType second, int secondCount, ItemType third, int thirdCount);
    // False when created; set by the daily-task reward and the star boxes right after filling.
    void setDoubleOfferAllowed(bool allowed) { _doubleOfferAllowed = allowed; }
    bool isDoubleOfferAllowed() const { return _doubleOfferAllowed; }
    const std::vector<FlyData>& getFlyData() const { return _fly; }
    // The collect button's work (also reachable for the back key).
    void collect();

    // The picture file of an item: "img/coin.png" for coins, else empty (props use their record's
    // icon animation).
    static std::string coinPicture() { return "img/coin.png"; }

private:
    struct Slot {
        const char* holder;  // shown for the item
        const char* picture; // the picture element
        const char* count;   // the "x N" label
    };
    void fill(const std::vector<std::pair<ItemType, int>>& items, bool doubled);
    void showItem(const Slot& slot, ItemType item, int count, bool doubled);
    void flyItem(const FlyData& fly);
    void finish();

    std::vector<FlyData> _fly;
    std::vector<int> _counts;  // beside _fly, for the double offer
    bool _doubleOfferAllowed = false;
    bool _collecting = false;
};

} // namespace quill
