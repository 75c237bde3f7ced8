// The tutorial hint over a starting level, played through touches as a player would: it opens
// for the level's unconfirmed step, lets only the framed swap through, is confirmed by that swap
// or by its button, and never opens again once confirmed, also after the guide is read back.

#include "StartupFixture.h"

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "progress/GameData.h"
#include "progress/GuideManager.h"
#include "progress/LevelManager.h"
#include "progress/rundata/RDTeachData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/GameStateManager.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "screens/SceneNumbers.h"
#include "screens/Scenes.h"
#include "screens/UIFormCover.h"
#include "screens/UIFormTeach.h"

namespace {

class TeachFormTest : public StartupFixture {
protected:
    void SetUp() override {
        launch();
        ASSERT_TRUE(runToCover());
        // A new player goes from the cover straight into level 1, which teaches the first step.
        quill::UIFormCover::continueFromCover();
        frames.step(1);
        game = dynamic_cast<quill::GameScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->getLevelNumber(), 1);
    }

    static quill::UIFormTeach* hint() {
        qc::UIBase* form = qc::UIManager::getInstance()->getPopUpFormByName(quill::UIFormTeach::kFormName);
        return form && form->getChildrenCount() ? dynamic_cast<quill::UIFormTeach*>(form->getChildren().front())
                                                : nullptr;
    }
    LevelController* controller() const { return game->getPlayLayer()->getLevelController(); }
    Board* board() const { return controller()->getCurrentBoard(); }
    engine::Vec2 cellInWorld(int row, int col) const {
        engine::Node* layer = board()->getLayer(Board::ZORDER_PIECE);
        return layer->convertToWorldSpace(BoxSprite::cellCenter(row, col));
    }
    // Frames until the hint points at a swap on the settled board.
    TeachSwap waitForShownSwap() {
        EXPECT_TRUE(frames.stepUntil([] { return hint() && hint()->getShownSwap().has_value(); }, 600));
        return hint() ? hint()->getShownSwap().value_or(TeachSwap{}) : TeachSwap{};
    }
    std::vector<int> kinds() const {
        std::vector<int> out;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                BoxSprite* p = board()->getCandy(r, c);
                out.push_back(p ? p->kind : -1);
            }
        return out;
    }
    static std::string teachRecord() { return engine::Settings::getInstance()->getStringForKey("TeachRecord", ""); }

    quill::GameScene* game = nullptr;
};

TEST_F(TeachFormTest, OnlyTheFramedSwapPassesAndMakingItConfirmsTheStep) {
    ASSERT_NE(hint(), nullptr) << "level 1 opens its tutorial step";
    EXPECT_EQ(hint()->getStep(), 0);
    const TeachSwap swap = waitForShownSwap();
    ASSERT_TRUE(TeachSwapChoice::isAccepted(board(), swap)) << "the framed swap is one the board accepts";
    const std::vector<int> before = kinds();
    const int moves = controller()->movesLeft;

    // A swap the board would take away from the frame, and drags from each framed cell to each
    // of its neighbours outside the frame: the finger is held to the frame, so the board never
    // sees it reach one (even a refused swap would set the neighbour moving). Then a tap on the
    // HUD's settings button.
    auto framed = [&](int r, int c) { return (r == swap.row1 && c == swap.col1) || (r == swap.row2 && c == swap.col2); };
    const std::pair<int, int> steps[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::optional<TeachSwap> outside;
    for (int r = 0; r < 9 && !outside; ++r)
        for (int c = 0; c < 9 && !outside; ++c)
            for (const auto& d : steps) {
                const TeachSwap other{r, c, r + d.first, c + d.second};
                if (!framed(r, c) && !framed(other.row2, other.col2) && TeachSwapChoice::isAccepted(board(), other)) {
                    outside = other;
                    break;
                }
            }
    ASSERT_TRUE(outside.has_value()) << "the fixture board has more than one swap";
    frames.drag(cellInWorld(outside->row1, outside->col1), cellInWorld(outside->row2, outside->col2));
    frames.stepSeconds(0.5);
    for (const auto& from : {std::make_pair(swap.row1, swap.col1), std::make_pair(swap.row2, swap.col2)})
        for (const auto& d : steps) {
            const int r = from.first + d.first, c = from.second + d.second;
            BoxSprite* neighbour = board()->getCandy(r, c);
            if (!neighbour || framed(r, c)) continue;
            frames.drag(cellInWorld(from.first, from.second), cellInWorld(r, c));
            frames.stepSeconds(0.1);
            EXPECT_EQ(neighbour->getPosition(), BoxSprite::cellCenter(r, c)) << "cell " << r << "," << c << " was reached";
            frames.stepSeconds(0.5);
        }
    if (qc::UIBase* settings = qc::UIBase::findChildByName("battleui_1", "bt1"))
        frames.tap(settings->convertToWorldSpace(engine::Vec2(settings->getContentSize().width / 2,
                                                              settings->getContentSize().height / 2)));
    frames.stepSeconds(0.5);
    EXPECT_EQ(kinds(), before) << "nothing moved";
    EXPECT_EQ(controller()->movesLeft, moves);
    EXPECT_FALSE(qc::UIManager::getInstance()->isPopUpFormExit("settings_2"));
    ASSERT_NE(hint(), nullptr);
    EXPECT_FALSE(hint()->isConfirmed());
    EXPECT_EQ(teachRecord(), "");

    // The framed swap, overshooting the second cell as a quick finger does.
    const engine::Vec2 a = cellInWorld(swap.row1, swap.col1), b = cellInWorld(swap.row2, swap.col2);
    frames.drag(a, b + (b - a) * 1.5f);
    EXPECT_EQ(teachRecord().substr(0, 2), "1,") << "step 0 is saved confirmed";
    frames.stepSeconds(quill::UIFormTeach::kLeaveSeconds + 0.1);
    EXPECT_EQ(hint(), nullptr) << "the hint has left";
    EXPECT_TRUE(frames.stepUntil([&] { return controller()->isSettled; }, 600));
    EXPECT_EQ(controller()->movesLeft, moves - 1) << "the swap was a real move";
}

TEST_F(TeachFormTest, ButtonConfirmsAndAConfirmedStepNeverOpensAgainAfterTheGuideIsReadBack) {
    ASSERT_NE(hint(), nullptr);
    waitForShownSwap();
    auto* ok = dynamic_cast<qc::UIButton*>(qc::UIBase::findChildByName(quill::UIFormTeach::kFormName, "bt2"));
    ASSERT_NE(ok, nullptr);
    frames.tap(ok->convertToWorldSpace(engine::Vec2(ok->getContentSize().width / 2, ok->getContentSize().height / 2)));
    const std::string record = teachRecord();
    EXPECT_EQ(record.substr(0, 2), "1,");
    frames.stepSeconds(quill::UIFormTeach::kLeaveSeconds + 0.1);
    EXPECT_EQ(hint(), nullptr);

    // What a restart does to the guide: a fresh one reads "TeachRecord" back.
    GuideManager::destroyInstance();
    GuideManager::getInstance()->load();
    EXPECT_FALSE(GuideManager::getInstance()->isPopEnable(0));
    EXPECT_TRUE(GuideManager::getInstance()->isPopEnable(1));
    ASSERT_TRUE(qc::GameStateManager::getInstance()->setGameState(SceneNumber::Game, false));
    frames.step(2);
    EXPECT_EQ(hint(), nullptr) << "level 1 starts without its confirmed step";
    EXPECT_EQ(teachRecord(), record);
}

TEST_F(TeachFormTest, AskingForTheGuideAgainOpensNoSecondHintAndTheBackKeyStillPauses) {
    ASSERT_NE(hint(), nullptr);
    GuideManager::getInstance()->doGuide(1);
    EXPECT_EQ(qc::UIManager::getInstance()->getPopUpFormCount(), 1u);
    frames.keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(qc::UIManager::getInstance()->isPopUpFormExit("settings_2"));
}

// What the hint reads of the tutorial table: every step of the level guide names a level that
// exists and two animations the catalogue has, so no bubble opens with an empty lantern.
TEST_F(TeachFormTest, EveryStepOfTheGuideHasItsLevelAndBothAnimations) {
    auto* teach = quill::RunDataManager::getInstance()->getRunData<quill::RDTeachData>(
        quill::RunDataManager::Index_Teach);
    ASSERT_NE(teach, nullptr);
    const auto& steps = teach->getTeachData(quill::SceneType_Level);
    ASSERT_EQ(static_cast<int>(steps.size()), GuideManager::getInstance()->getStepCount());
    for (size_t p = 0; p < steps.size(); ++p) {
        SCOPED_TRACE("step " + std::to_string(p) + " of level " + std::to_string(steps[p].level));
        EXPECT_GE(steps[p].level, 1);
        EXPECT_LE(steps[p].level, 110);
        EXPECT_FALSE(steps[p].text.empty());
        for (const qc::AnimationID& id : {steps[p].firstAni, steps[p].secondAni}) {
            engine::RefPtr<qc::AnimationPlayer> player(qc::AnimationPlayer::create(id));
            ASSERT_NE(player.get(), nullptr);
            EXPECT_TRUE(player->hasArt());
        }
    }
}

} // namespace
