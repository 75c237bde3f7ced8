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
    // What giving up opens: "life_1" with the tip pending (closing `closing`), else the lose form
    // over the offer; `adFirst` asks for the after-level advertisement before that lose form.
    static void giveUp(const std::string& closing, bool adFirst = false);
    // The lose form that follows giving up: the native one when a native advertisement can be
    // shown and the player can still retry, else the plain one.
    static const char* loseFormName();
    // A revival offer bought (status 0, id 8 or 9): its goods, then the notice and, 1.5 s later,
    // five moves with a colour bomb; `closing` is the offer form. Other answers grant nothing.
    static void grantRevival(int status, int payId, bool withEvents, const std::string& closing);
    static void onPayment(int status, int payId);
    // Shows the revival offers that are on sale today on "bt1"/"bt2" ("or5"/"or6" their badges).
    static void wireRevivalOffers(qc::UIBase* form);
    // The lives as the out-of-moves forms show them: unlimited marker, count, countdown.
    static void showLives(qc::UIBase* form, const char* unlimited, const char* count, const char* countdown);

private:
    void buyWithCoins(bool cheaper);
    void disPlayTargetUI();
};

} // namespace quill
