// The native win form past the first fifteen levels: the host's advertisement or our gift in its
// corner (never both), the advertisement taken away when the form leaves, the life of the
// attempt given back, and no rating prompt even on the level that asks for one on the plain form.
#include "StartupFixture.h"

#include <cstdlib>
#include <string>

#include "engine/HostCalls.h"
#include "platform/ADs.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"
#include "screens/NativeAdOrGift.h"
#include "screens/SceneNumbers.h"

namespace {

class NativeResultFormsTest : public StartupFixture {
protected:
    void SetUp() override {
        launch();
        ASSERT_TRUE(runToCover());
        engine::HostCalls::getInstance()->registerMethod("com/android/client/Hearth", "hasNative",
                                                         [](const engine::HostArgs&) { return engine::HostValue(true); });
    }
    // Puts the player into `level` as the pre-level form does (a life spent).
    void playLevel(int level) {
        LevelManager::getInstance()->setCurLevel(level);
        qc::SingletonT<LifeManager>::getInstance()->minusLife(1);
        ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::Game, false));
        frames.step(1);
    }
    static int calls(const std::string& method) {
        int n = 0;
        for (const std::string& call : engine::HostCalls::getInstance()->callLog())
            if (call.find("." + method + "(") != std::string::npos) ++n;
        return n;
    }
    static bool shown(qc::UIBase* form, const char* element) {
        qc::UIBase* e = form->findElement(element);
        return e && e->isVisible();
    }
};

TEST_F(NativeResultFormsTest, WinFormShowsTheAdvertisementOrTheGiftAndTakesTheAdvertisementAway) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    bool sawGift = false, sawAd = false;
    // The choice is the game's random draw: a few attempts see both sides.
    for (int seed = 1; seed <= 12 && !(sawGift && sawAd); ++seed) {
        srand48(seed);
        playLevel(20);
        ASSERT_TRUE(GameData::getInstance()->isPopNativeADEnable());
        const int livesBefore = lives->getLifeNum();
        engine::HostCalls::getInstance()->clearCallLog();
        qc::UIBase* form = ui->popUpFormByName("victory_2", true);
        ASSERT_NE(form, nullptr);
        const bool gift = shown(form, "or10");
        EXPECT_EQ(calls("showNativeBanner"), gift ? 0 : 1) << "seed " << seed;
        EXPECT_EQ(ADs::getInstance()->isNativeBannerShown(), !gift) << "seed " << seed;
        EXPECT_EQ(lives->getLifeNum(), livesBefore + 1) << "the won attempt's life comes back";
        EXPECT_EQ(calls("closeBanner"), 1);
        (gift ? sawGift : sawAd) = true;

        // An offer bought elsewhere clears the corner for the thank-you.
        ui->callUIRefreshFunctionsWithName(NativeAdOrGift::kBoughtEvent);
        EXPECT_FALSE(shown(form, "or3"));
        EXPECT_FALSE(shown(form, "or10"));
        EXPECT_TRUE(shown(form, "or11"));

        ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::LevelsMap, false));
        frames.step(1);
        EXPECT_EQ(calls("closeNativeBanner"), 1) << "seed " << seed;
        EXPECT_FALSE(ADs::getInstance()->isNativeBannerShown());
    }
    EXPECT_TRUE(sawGift);
    EXPECT_TRUE(sawAd);
}

TEST_F(NativeResultFormsTest, NativeWinNeverAsksForARating) {
    ASSERT_TRUE(GameData::getInstance()->isDisplayRateForm());
    qc::UIManager* ui = qc::UIManager::getInstance();
    playLevel(10);
    ASSERT_NE(ui->popUpFormByName("victory_2", true), nullptr);
    frames.stepSeconds(1.0);
    EXPECT_FALSE(ui->isPopUpFormExit("5star"));
    EXPECT_TRUE(GameData::getInstance()->isDisplayRateForm()) << "the plain form's prompt is still to come";
}

} // namespace
