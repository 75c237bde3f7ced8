// quill::UIFormLifeShop: the life shop "life_3". Five lives for 100 coins ("bt2"), unlimited
// lives for a purchase ("bt3", id 13), a life for a rewarded video ("bt4", while the video life is
// due). The opener says where closing leads: back to the pre-level form it came from
// (setExitPopStandyForm, the pre-level form) or to the levels map (setExitGoLevelMap, the lose
// forms); a player who got lives in the shop stays where the shop was opened instead.
// Depends on: qc forms, LifeManager, GameData, NewGameData, ADs, QuillSDK, ShopPurchase,
// UIFormGiftShop_1, UIFormStandby.
#pragma once

#include <memory>

#include "quillCore/UICustomBase.h"
#include "screens/ShopPurchase.h"

namespace quill {

class UIFormLifeShop : public qc::UICustomBase {
public:
    static constexpr const char* kForm = "life_3";
    static constexpr int kVideoRewardId = 1;
    static constexpr float kVideoCheckSeconds = 1.0f;

    UIFormLifeShop();
    bool initUI() override;
    void onExit() override;

    void setExitPopStandyForm(bool reopen) { _exitPopStandby = reopen; }
    void setExitGoLevelMap(bool toMap) { _exitGoLevelMap = toMap; }
    bool isExitPopStandyForm() const { return _exitPopStandby; }
    bool isExitGoLevelMap() const { return _exitGoLevelMap; }

    void refresh();

private:
    void checkVideoButton();
    void buyLivesWithCoins();
    void askVideo();
    void onPurchased(int payId);
    void close();

    bool _exitPopStandby = false;
    bool _exitGoLevelMap = false;
    bool _closing = false;
    ShopPurchase _purchase;
    // Whether a video this form asked for may still grant; shared with the slot so that a late
    // or repeated answer after the form has gone finds it cleared.
    std::shared_ptr<bool> _videoPending;
};

} // namespace quill
