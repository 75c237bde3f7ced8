// The shops and offers as a player uses them: forms popped up over the cover, their real buttons
// pressed with a finger, the host's purchase answers delivered as the native entry points deliver
// them, and the coins, props and lives checked in the managers and in the settings store.
#include "StartupFixture.h"

#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "play/PropShopOpener.h"
#include "platform/QuillSDK.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "progress/ProgressHooks.h"
#include "progress/SavedEncoding.h"
#include "progress/rundata/RDShopData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIBGSprite.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UILabelTTF.h"
#include "screens/SceneNumbers.h"
#include "screens/UIFormBag.h"
#include "screens/UIFormLifeShop.h"
#include "screens/UIFormMainMenu.h"
#include "screens/UIFormPropShop.h"
#include "screens/UIFormPropTip.h"

namespace {

constexpr const char* kHost = "com/android/client/Hearth";
// Status values handed to answer(). Only 0 may lead to a grant; 1 and 2 have to leave coins, props
// and lives as they were.
constexpr int kOk = 0, kFail = 1, kCancel = 2;

// Starts on the cover with a host that records purchase requests and never answers them. The test
// sends the answer itself, which leaves room to check the state between the press and the grant,
// or to send a wrong, repeated or late answer.
class ShopFormsTest : public StartupFixture {
protected:
    void SetUp() override {
        launch();
        ASSERT_TRUE(runToCover());
        engine::HostCalls::getInstance()->registerMethod(kHost, "pay", [this](const engine::HostArgs& args) {
            // Keeps the purchase id, which is the first argument. std::get throws if it is not an
            // int, so a changed argument type shows up as a failure.
            if (!args.empty()) asked.push_back(std::get<int>(args.front()));
            return engine::HostValue();
        });
        frames.step(30);
    }

    static qc::UIManager* ui() { return qc::UIManager::getInstance(); }
    static GameData* data() { return GameData::getInstance(); }
    static LifeManager* lives() { return qc::SingletonT<LifeManager>::getInstance(); }
    static bool isOpen(const std::string& form) { return ui()->isPopUpFormExit(form); }

    // Pops the form up and lets its enter animation finish.
    void popUp(const std::string& form) {
        // A fatal assertion in a helper leaves only the helper. The test is marked as failed, but
        // its body goes on with the next line.
        ASSERT_NE(ui()->popUpFormByName(form, true), nullptr) << form;
        frames.step(40);
    }
    // A finger on the middle of the control, as the UI driver taps.
    void tap(const std::string& form, const std::string& control) {
        // The name is a path through the form, with slashes between levels and #n choosing a copy
        // counted from 0. In "tb1/or1#2/bt1" the button belongs to the third pack.
        qc::UIBase* c = qc::UIBase::findChildByName(form, control);
        ASSERT_NE(c, nullptr) << form << "/" << control;
        // A control can be found and still be hidden, and a tap at its position would then reach
        // something else or nothing.
        ASSERT_TRUE(c->isShownOnScreen()) << form << "/" << control;
        const engine::Size& s = c->getContentSize();
        // The middle is computed in the control's own space and then converted, so a 100 x 40
        // button is touched at (50, 20) from its corner wherever its parents have placed it.
        frames.tap(c->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f)));
        frames.step(2);
    }
    // Presses a video button and waits out the loading form; this host has no video, so its notice
    // shows and is closed: the test then answers as the host would.
    void askForVideo(const std::string& form, const std::string& button) {
        tap(form, button);
        // Outlasts the 2.0 s for which the loading form is shown.
        frames.stepSeconds(2.2);
        ui()->removePopUpFormByName("tips_2");
    }
    // The count is read again after each removal, so a form that opens because another one closed
    // is removed too.
    void closeAll() {
        while (ui()->getPopUpFormCount() > 0) ui()->removeTopPopUpForm();
        frames.step(2);
    }
    void answer(int payId, int status) {
        // The id goes first here, while paymentCallback_ receives the status first.
        QuillSDK::onPayResult(payId, status);
        frames.step(2);
    }
    // A missing control and one that is not a label both give the marker text, so a comparison
    // fails with a readable message instead of following a null pointer.
    static std::string text(const std::string& form, const std::string& control) {
        auto* label = dynamic_cast<qc::UILabelTTF*>(qc::UIBase::findChildByName(form, control));
        return label ? label->getString() : "<no label>";
    }
    // Reads the store and not GameData. The default of -1 tells a balance that was never saved
    // from a saved 0.
    static int storedGold() { return engine::Settings::getInstance()->getIntegerForKey("Gold", -1); }
    // Callers take counts with at(), which throws on a list that is too short. Index 1 is the
    // cross hammer.
    static std::vector<int> storedProps() {
        return SavedEncoding::decodeIntList(engine::Settings::getInstance()->getStringForKey("BoosterCount", ""));
    }
    // Takes the amount from the shop's data table, so the expectations follow the table. The row
    // number is the same as the purchase id: the answer for 3 is checked against row 3.
    static int goodsCoins(int row) {
        return quill::RunDataManager::getInstance()
            ->getRunData<quill::RDShopData>(quill::RunDataManager::Index_Shop)
            ->getCoinsNumber(row);
    }

    // Ids in the order of the presses. It is cleared before a press whose request is compared
    // exactly.
    std::vector<int> asked;
};

// --- coin shop ---

TEST_F(ShopFormsTest, CoinShopGrantsTheGoodsRowOnlyOnASuccessfulAnswer) {
    struct Case {
        int status;
        bool granted;
    };
    // Each status gets a newly opened shop, which closeAll() removes at the end of the round.
    for (const Case c : {Case{kOk, true}, Case{kFail, false}, Case{kCancel, false}}) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        // Set again for each status, since the successful first round has raised the balance.
        data()->setGold(10);
        popUp("shop_1");
        asked.clear();
        tap("shop_1", "tb1/or1#2/bt1"); // the third pack
        // The pack index counts from 0 and the purchase ids from 1, so #2 asks for 3.
        ASSERT_EQ(asked, std::vector<int>{3}) << "the press asks the host for purchase 3";
        EXPECT_EQ(data()->getGold(), 10) << "nothing before the answer";
        answer(3, c.status);
        const int expected = c.granted ? 10 + goodsCoins(3) : 10;
        EXPECT_EQ(data()->getGold(), expected);
        EXPECT_EQ(storedGold(), expected) << "saved with the grant";
        EXPECT_EQ(isOpen("tips_3"), c.granted);
        EXPECT_TRUE(isOpen("shop_1")) << "the shop stays open either way";
        EXPECT_EQ(text("shop_1", "tb1/or2/tb1"), std::to_string(expected)) << "its coin row follows the balance";
        closeAll();
    }
}

TEST_F(ShopFormsTest, PurchaseAnswersThatNoOpenRequestWaitsForGrantNothing) {
    data()->setGold(0);
    popUp("shop_1");
    // A valid id with a success status but no press before it, so only the missing request can
    // hold the grant back.
    answer(2, kOk);
    EXPECT_EQ(data()->getGold(), 0) << "an id nobody asked for";
    answer(77, kOk);
    answer(-1, kOk);
    EXPECT_EQ(data()->getGold(), 0);

    tap("shop_1", "tb1/or1#0/bt1");
    answer(1, kOk);
    // The first answer uses up the request, so this one finds none waiting.
    answer(1, kOk);
    EXPECT_EQ(data()->getGold(), goodsCoins(1)) << "a second answer for one request";
    // Takes the grant notice off the shop before the next button is tapped.
    ui()->removePopUpFormByName("tips_3");
    frames.step(2);

    tap("shop_1", "tb1/or1#1/bt1");
    // Closes the shop while purchase 2 is still waiting, so the answer below arrives for a form
    // that is gone.
    ui()->removePopUpFormByName("shop_1");
    frames.step(2);
    answer(2, kOk);
    EXPECT_EQ(data()->getGold(), goodsCoins(1)) << "an answer after the shop closed";
    EXPECT_FALSE(isOpen("tips_3"));
}

TEST_F(ShopFormsTest, TheFormThatAskedGetsTheAnswerEvenWhenAnotherTookTheSlot) {
    data()->setGold(0);
    popUp("shop_1");
    popUp("bundle_1"); // took the purchase slot when it opened
    // Closes the pack without buying. The shop underneath must be able to receive answers again,
    // although the pack took the slot after it.
    tap("bundle_1", "bt1");
    frames.step(2);
    ASSERT_FALSE(isOpen("bundle_1"));
    tap("shop_1", "tb1/or1#4/bt1");
    answer(5, kOk);
    EXPECT_EQ(data()->getGold(), goodsCoins(5));
}

TEST_F(ShopFormsTest, AClosedShopGivesTheSlotBackToTheFormItCoveredForItsOwnPurchases) {
    std::vector<std::pair<int, int>> heardBelow; // an out-of-moves form's revival purchases
    // Stands in for a form below. It is set before the others open, because each of them has to
    // hand the slot back on closing.
    QuillSDK::paymentCallback_ = [&](int status, int payId) { heardBelow.emplace_back(status, payId); };
    popUp("bundle_1");
    // One form has already come and gone before the shop opens, so the callback has to survive two
    // hand-backs and not just one.
    tap("bundle_1", "bt1");
    popUp("shop_1");
    // The shop never asked for 8, so it grants nothing, and it does not pass the answer down
    // either.
    answer(8, kOk);
    EXPECT_TRUE(heardBelow.empty()) << "the open shop holds the slot";
    tap("shop_1", "bt1");
    ASSERT_FALSE(isOpen("shop_1"));
    answer(8, kOk);
    // Heard once, with status 0 first and id 8 second.
    EXPECT_EQ(heardBelow, (std::vector<std::pair<int, int>>{{0, 8}}));
}

// --- gift packs ---

TEST_F(ShopFormsTest, GiftPacksGrantCloseAndAreRecordedAsBought) {
    struct Case {
        const char* form;
        const char* buy;
        int payId;
        int coins, each;
    };
    // Form, buy button, purchase id, coins and the number of each prop. The third pack gives props
    // only.
    const Case cases[] = {{"bundle_1", "bt2", 6, 500, 5}, {"bundle_2", "bt2", 7, 1500, 10}, {"bundle_4", "bt1", 12, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Adding the negative of the balance brings it to 0, so the coins of the previous pack do
        // not count towards this row.
        data()->buyGift(-data()->getGold(), 0, 0, 0, 0, 0);
        // Starting from one of each shows that the pack adds to the stock: the first row must end
        // at 1 + 5 = 6, not at 5.
        for (int t : {0, 1, 2}) data()->setProp(static_cast<GamePropsType>(t), 1);
        // The offer has to be enabled beforehand, or the check after the purchase would prove
        // nothing.
        ASSERT_TRUE(NewGameData::getInstance()->getPopGiftEnable(static_cast<PAY_ID>(c.payId)));
        popUp(c.form);
        tap(c.form, c.buy);
        answer(c.payId, kFail);
        EXPECT_TRUE(isOpen(c.form)) << "a failed purchase leaves the pack open";
        EXPECT_EQ(data()->getGold(), 0);
        // The failed answer ended the first request, so buying needs a new press.
        tap(c.form, c.buy);
        answer(c.payId, kOk);
        // Sent twice on purpose. A second grant would give 1000 coins instead of 500 in the first
        // row.
        answer(c.payId, kOk);
        EXPECT_EQ(data()->getGold(), c.coins);
        EXPECT_EQ(storedGold(), c.coins);
        EXPECT_EQ(storedProps().at(1), 1 + c.each) << "granted once, and saved";
        EXPECT_FALSE(isOpen(c.form));
        EXPECT_TRUE(isOpen("tips_3"));
        EXPECT_FALSE(NewGameData::getInstance()->getPopGiftEnable(static_cast<PAY_ID>(c.payId)));
        // Left open, this notice would let the next row's check for it pass without a grant.
        ui()->removePopUpFormByName("tips_3");
        frames.step(2);
    }
}

// --- prop shop ---

TEST_F(ShopFormsTest, PropShopBuysWithCoinsOrLeadsToThePackAndTheCoinShop) {
    data()->setProp(PropCrossHammer, 0);
    data()->setGold(1000);
    // Opened through the opener and not by form name, because the shop has to be told which prop
    // it sells.
    ASSERT_TRUE(PropShopOpener::open(PropCrossHammer));
    frames.step(40);
    auto* shop = ui()->getPopUpFormByName("itemshop_1");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(text("itemshop_1", "tb7"), "400") << "the price of three of the cross hammer";
    EXPECT_EQ(text("itemshop_1", "tb1"), "1000");
    int closedSignals = 0;
    int owner = 0;
    // Counts the close event. Only the address of owner is handed over; its value plays no part.
    ui()->registerUIRefreshFunctionWithName("ClosePopUpForm", &owner, [&] { ++closedSignals; });
    tap("itemshop_1", "bt3");
    // 1000 - 400 = 600, for three hammers on top of none.
    EXPECT_EQ(data()->getGold(), 600);
    EXPECT_EQ(data()->getProp(PropCrossHammer), 3);
    EXPECT_EQ(storedGold(), 600);
    EXPECT_EQ(storedProps().at(1), 3);
    EXPECT_FALSE(isOpen("itemshop_1"));
    ASSERT_TRUE(isOpen("tips_1"));
    EXPECT_EQ(text("tips_1", "tb7"), "x 3");
    EXPECT_EQ(closedSignals, 1) << "the play screen's prop guard hears the shop leave";

    // Short of coins: the shop gives way to the small pack, whose close leads to the coin shop.
    closeAll();
    // One coin below the price of 400, the closest balance that must still be refused.
    data()->setGold(399);
    ASSERT_TRUE(PropShopOpener::open(PropCrossHammer));
    frames.step(40);
    tap("itemshop_1", "bt3");
    EXPECT_EQ(data()->getGold(), 399);
    EXPECT_EQ(data()->getProp(PropCrossHammer), 3);
    EXPECT_FALSE(isOpen("itemshop_1"));
    ASSERT_TRUE(isOpen("bundle_1"));
    // The shop opened this pack itself, so popUp() has not waited for its enter animation.
    frames.step(40);
    tap("bundle_1", "bt1");
    EXPECT_TRUE(isOpen("shop_1"));
}

// --- life shop ---

TEST_F(ShopFormsTest, LifeShopSellsLivesForCoinsAPurchaseOrAVideo) {
    // Brings the lives to 0, so that the refill has something to fill.
    lives()->minusLife(lives()->getLifeNum());
    // Enough for one refill at 100 and not for a second: 150 leaves 50.
    data()->setGold(150);
    popUp("life_3");

    tap("life_3", "bt2");
    EXPECT_EQ(lives()->getLifeNum(), 5);
    EXPECT_EQ(data()->getGold(), 50);
    EXPECT_EQ(text("life_3", "tb4"), "5");
    tap("life_3", "bt2");
    EXPECT_EQ(lives()->getLifeNum(), 5) << "short of coins: nothing bought";
    EXPECT_TRUE(isOpen("bundle_1"));
    // Removes the pack that the failed purchase brought up, so the life shop's buttons can be
    // tapped again.
    ui()->removePopUpFormByName("bundle_1");
    frames.step(2);

    // The video: one life per video asked for, however often the host reports it.
    const int before = lives()->getLifeNum();
    askForVideo("life_3", "bt4");
    // Reported twice for one request: the lives must go from 5 to 6, not to 7.
    QuillSDK::onRewardResult(true, quill::UIFormLifeShop::kVideoRewardId);
    QuillSDK::onRewardResult(true, quill::UIFormLifeShop::kVideoRewardId);
    frames.step(2);
    EXPECT_EQ(lives()->getLifeNum(), before + 1);

    tap("life_3", "bt3");
    answer(13, kCancel);
    EXPECT_FALSE(lives()->isUnLimitLifeType());
    // The cancelled purchase is over, so a new press is needed before the host can answer again.
    tap("life_3", "bt3");
    answer(13, kOk);
    EXPECT_TRUE(lives()->isUnLimitLifeType());
    // The purchase with money closes the shop and shows another form, while the refill with coins
    // above left it open.
    EXPECT_FALSE(isOpen("life_3"));
    EXPECT_TRUE(isOpen("life_2"));
}

// The life shop borrows the one video-reward slot; the menu's free video still pays once the shop
// has closed, and a video answered after the menu has gone grants nothing and reaches no dead form.
TEST_F(ShopFormsTest, MenuFreeVideoPaysAfterTheLifeShopAndNotAfterTheMenuLeft) {
    data()->setNewVerGiftGet(data()->getCurVersion(), true); // the menu's queue stays empty
    // Raises the progress to the first level that offers the free video; without it the state
    // checked below would not be reached.
    LevelManager::getInstance()->setCurMaxLevel(quill::UIFormMainMenu::kFreeVideoFromLevel);
    ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::Main, false));
    frames.stepSeconds(2);
    ASSERT_EQ(quill::UIFormMainMenu::freeVideoState(), 0);
    // Opening and closing the shop makes it take the reward slot and give it back before the menu
    // asks for its own video.
    popUp("life_3");
    ui()->removePopUpFormByName("life_3");
    frames.step(30);

    const int gold = data()->getGold();
    askForVideo("main_1", "bt9");
    // The menu's video is answered with -1, while the life shop's answers carry its own reward id.
    QuillSDK::onRewardResult(true, -1);
    frames.step(2);
    EXPECT_EQ(data()->getGold(), gold + quill::UIFormMainMenu::kFreeVideoCoins);

    closeAll();
    ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::Cover, false));
    frames.stepSeconds(1);
    // A successful report after the menu has gone. The total must stay at the one payment made
    // above.
    QuillSDK::onRewardResult(true, -1);
    frames.step(2);
    EXPECT_EQ(data()->getGold(), gold + quill::UIFormMainMenu::kFreeVideoCoins);
}

TEST_F(ShopFormsTest, ClosingTheLifeShopGoesWhereTheOpenerSaid) {
    // Reopening shows the standby form. Going to the map leads to the loading scene, but only if
    // no lives were bought, which is what the last two rows compare.
    struct Case {
        bool reopen, toMap, buyLives;
        bool standby, loading;
    };
    // The case that leaves the scene comes last.
    const Case cases[] = {{false, false, false, false, false},
                          {true, false, false, true, false},
                          {false, true, true, false, false},
                          {false, true, false, false, true}};
    // A pending button that has to survive the closings that stay in the scene and be reset to -1
    // by the one that leaves it.
    NewGameData::getInstance()->setPendingStandbyBtn(1);
    for (const Case& c : cases) {
        // Three digits name the row in a failure: 011 is the one that goes to the map after buying
        // lives.
        SCOPED_TRACE(std::to_string(c.reopen) + std::to_string(c.toMap) + std::to_string(c.buyLives));
        data()->setGold(500);
        auto* shop = ui()->popUpFormByNameTo<quill::UIFormLifeShop>("life_3", true);
        ASSERT_NE(shop, nullptr);
        // The exit flags are set on this instance of the form, so they are given again each time
        // it is opened.
        shop->setExitPopStandyForm(c.reopen);
        shop->setExitGoLevelMap(c.toMap);
        frames.step(40);
        if (c.buyLives) tap("life_3", "bt2");
        tap("life_3", "bt1");
        EXPECT_FALSE(isOpen("life_3"));
        EXPECT_EQ(isOpen("standby_1"), c.standby);
        // Time for the scene change to take effect before the scene number is read.
        frames.step(2);
        EXPECT_EQ(currentScene() == SceneNumber::Loading, c.loading);
        EXPECT_EQ(NewGameData::getInstance()->getPendingStandbyBtn(), c.loading ? -1 : 1);
        closeAll();
    }
}

// --- reward notice ---

TEST_F(ShopFormsTest, RewardNoticeShowsEveryItemKindAndFliesItHome) {
    // Kind 0 is coins and 1 to 6 are props. They are drawn in different ways, so both branches are
    // checked below.
    for (int kind = 0; kind <= 6; ++kind) {
        SCOPED_TRACE("item " + std::to_string(kind));
        ASSERT_TRUE(ProgressHooks::showRewardTip(kind, 3)) << "the progress rules reach the notice";
        frames.step(40);
        auto* tipForm = ui()->getPopUpFormByName("tips_1");
        ASSERT_NE(tipForm, nullptr);
        EXPECT_EQ(text("tips_1", "tb7"), "x 3");
        auto* picture = dynamic_cast<qc::UIBGSprite*>(qc::UIBase::findChildByName("tips_1", "tb4"));
        ASSERT_NE(picture, nullptr);
        if (kind == 0) {
            EXPECT_EQ(picture->getPicture(), "img/coin.png");
        } else {
            EXPECT_EQ(picture->getPicture(), "");
            bool animated = false;
            // A prop's icon is an animation added as a child, while coins use the picture itself.
            // One matching child is enough, wherever it stands among the others.
            for (engine::Node* child : picture->getChildren()) animated |= dynamic_cast<qc::AnimationPlayer*>(child) != nullptr;
            EXPECT_TRUE(animated) << "the prop record's icon";
        }
        EXPECT_FALSE(qc::UIBase::findChildByName("tips_1", "or13")->isVisible()) << "not doubled";
        tap("tips_1", "bt1");
        // Two checks enclose the flight: the form is still there after about 0.4 s and gone after
        // about 1.6 s.
        frames.stepSeconds(0.4);
        EXPECT_TRUE(isOpen("tips_1")) << "the items are still flying";
        frames.stepSeconds(1.2);
        EXPECT_FALSE(isOpen("tips_1"));
        frames.step(2);
    }
}

TEST_F(ShopFormsTest, RewardNoticeWithSeveralItemsAndTheDoubleOffer) {
    // The host reports a video as available in both rounds, so only the form's own permission
    // decides whether the offer appears.
    engine::HostCalls::getInstance()->registerMethod(kHost, "hasRewardAd",
                                                     [](const engine::HostArgs&) { return engine::HostValue(true); });
    std::vector<std::pair<ItemType, int>> offered;
    // The function returns a reference to the stored opener, so assigning to it replaces the
    // opener for later notices as well.
    quill::UIFormPropTip::doubleOfferOpener() = [&](ItemType item, int count) {
        offered.emplace_back(item, count);
        return true;
    };
    for (bool allowed : {false, true}) {
        auto* tip = ui()->popUpFormByNameTo<quill::UIFormPropTip>("tips_1", true);
        ASSERT_NE(tip, nullptr);
        // Pairs of item and count. The first pair is the one the double offer is expected to
        // carry.
        tip->initUi(ItemType::PropItem2, 2, ItemType::Coins, 40, ItemType::PropItem6, 1);
        tip->setDoubleOfferAllowed(allowed);
        frames.step(40);
        for (const char* slot : {"or3", "or4", "or5"}) EXPECT_TRUE(qc::UIBase::findChildByName("tips_1", slot)->isVisible());
        // With three items the counts fill tb6, tb7 and tb9 in the order of the pairs. A notice
        // with a single item uses only the middle one, tb7.
        EXPECT_EQ(text("tips_1", "tb6"), "x 2");
        EXPECT_EQ(text("tips_1", "tb7"), "x 40");
        EXPECT_EQ(text("tips_1", "tb9"), "x 1");
        // One flight record for each of the three items.
        ASSERT_EQ(tip->getFlyData().size(), 3u);
        tap("tips_1", "bt1");
        frames.stepSeconds(1.6);
        EXPECT_FALSE(isOpen("tips_1"));
    }
    ASSERT_EQ(offered.size(), 1u) << "only the notice that allowed it, after collecting";
    EXPECT_EQ(offered[0], std::make_pair(ItemType::PropItem2, 2));
    // The opener refers to the local list above, so it has to be cleared before that list goes out
    // of scope.
    quill::UIFormPropTip::doubleOfferOpener() = nullptr;
}

// --- refresh events ---

TEST_F(ShopFormsTest, CoinsAndLivesRedrawEveryOpenShopAtOnce) {
    popUp("shop_1");
    ASSERT_TRUE(PropShopOpener::open(PropSingleHammer));
    popUp("life_3");
    popUp("tips_1");
    // No frame is stepped between this change and the reads below, so the redraw has to happen
    // within the call itself, also in forms covered by others.
    data()->setGold(4321);
    EXPECT_EQ(text("shop_1", "tb1/or2/tb1"), "4321");
    EXPECT_EQ(text("itemshop_1", "tb1"), "4321");
    EXPECT_EQ(text("life_3", "tb1"), "4321");
    EXPECT_EQ(text("tips_1", "tb10"), "4321");
    lives()->minusLife(2);
    EXPECT_EQ(text("life_3", "tb4"), std::to_string(lives()->getLifeNum()));
}

TEST_F(ShopFormsTest, BagListsStockAndTimeLimitedCopiesAndFollowsChanges) {
    // Clears the stock so that the number of entries below is exact.
    for (int t = 0; t < 6; ++t) data()->setProp(static_cast<GamePropsType>(t), 0);
    data()->setProp(PropSingleHammer, 2);
    data()->setProp(PropExchange, 1);
    // The cross hammer has no normal stock, so its entry can come only from the time-limited copy.
    data()->setTimeLimitItem(PropCrossHammer, 1);
    const auto entries = quill::UIFormBag::entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, PropSingleHammer);
    // It was set last but is listed second, so the order comes from the prop type and not from the
    // order of the changes.
    EXPECT_EQ(entries[1].type, PropCrossHammer);
    EXPECT_TRUE(entries[1].timeLimited);
    EXPECT_EQ(entries[2].type, PropExchange);
    popUp("bag_1");
    EXPECT_EQ(text("bag_1", "tb1/or11#0/or1#0/tb2"), "x2");
    EXPECT_TRUE(qc::UIBase::findChildByName("bag_1", "tb1/or11#0/or1#1/or3")->isVisible()) << "time-limited mark";
    // Place #2 held the exchange prop until now. Refresh sorts before it, so the open form must
    // rebuild its cells and not just rewrite one count.
    data()->setProp(PropRefresh, 4);
    EXPECT_EQ(text("bag_1", "tb1/or11#0/or1#2/tb2"), "x4") << "rebuilt when props change";
}

// --- gifts ---

TEST_F(ShopFormsTest, ReturnAndNewVersionGiftsGrantOnce) {
    data()->buyGift(-data()->getGold(), 0, 0, 0, 0, 0);
    // Compared as a difference, because a fresh save may already hold hammers.
    const int hammers = data()->getProp(PropSingleHammer);
    popUp("gift_1");
    tap("gift_1", "bt1");
    EXPECT_EQ(data()->getGold(), 50);
    EXPECT_EQ(data()->getProp(PropSingleHammer), hammers + 1);
    EXPECT_FALSE(isOpen("gift_1"));

    // Marks this version's gift as not yet received, so that the form has something to grant.
    data()->setNewVerGiftGet(data()->getCurVersion(), false);
    popUp("gift_2");
    tap("gift_2", "bt1");
    // The 50 from the first gift and 100 from this one.
    EXPECT_EQ(data()->getGold(), 150);
    EXPECT_EQ(storedGold(), 150);
    EXPECT_TRUE(data()->isNewVerGiftGet(data()->getCurVersion()));
    EXPECT_FALSE(isOpen("gift_2"));
    EXPECT_TRUE(isOpen("tips_1"));
    // The notice names the amount of the gift and not the new balance of 150.
    EXPECT_EQ(text("tips_1", "tb7"), "x 100");
}

} // namespace
