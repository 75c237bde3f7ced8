// quill::UIFormMore: the out-of-moves offer "more5_1": five more moves for coins ("bt4" at the
// price of one while this level's cheaper offer lasts, "bt5" at the price of three after), the
// revival offers for money ("bt1" id 8, "bt2" id 9) when available today, or give up ("bt3"),
// through the lose-a-life warning "life_1" the first time in an attempt. Bought moves clear the
// level-over flag and touch comes back: the level goes on.
// Depends on: qc forms, LevelController (through LevelResult), GameData, NewGameData,
// LifeManager, PlayerClassify, HostBridge, QuillSDK, DcUtil, the prop run data.
#pragma once

#include "quillCore/UICustomBase.h"

namespace quill {

class UIFormMore : public qc::UICustomBase {
public:
    static constexpr int kExtraMoves = 5;

    bool initUI() override;
    // Coins for five moves: the cheaper or the dearer price of the prop record.
    static int movesPrice(bool cheaper);
    // The level goes on with five more moves (the level-over flag cleared, touch back on).
    static bool continueLevel();
    // What giving up opens: "life_1" with the tip pending, else the lose form.
    static void giveUp(const std::string& closing);

    static void onPayment(int status, int payId);

private:
    void buyWithCoins(bool cheaper);
    void refreshLives();
    void disPlayTargetUI();
};

} // namespace quill
