// The play screen with its real forms, played through touches: the goal introduction holds the
// board until its banner has gone; a win plays the bonus (the moves left become line specials)
// before "victory_1" opens; moves used up open the offer one second later and giving up ends in
// "failure_1"; the video offer comes at most once a level. Level 1 is replaced by a small level
// whose board has exactly one line to make.
#include "StartupFixture.h"

#include <filesystem>
#include <string>

#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "progress/GuideManager.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UILabelFNT.h"
#include "screens/Scenes.h"
#include "screens/UIFormCover.h"
#include "support/LevelBuilder.h"

namespace {

// Swapping (0,2) with (1,2) lines up three colour-1 pieces along the bottom; nothing else lines up.
LevelBuilder oneLineLevel(int moves, int colourOneGoal) {
    LevelBuilder b = LevelBuilder::plain();
    b.setMoves(moves);
    b.goals = {{1, colourOneGoal}};
    LevelBoard& board = *b.boards[0];
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) board.cell(r, c).piece = (r + 2 * c) % 6 + 1;
    board.cell(0, 0).piece = 1;
    board.cell(0, 1).piece = 1;
    board.cell(0, 2).piece = 3;
    board.cell(1, 2).piece = 1;
    return b;
}

class PlayScreenTest : public StartupFixture {
protected:
    void SetUp() override {
        _dir = lftest::TestEnvironment::makeTempDir("playscreen");
        launch();
        ASSERT_TRUE(runToCover());
    }
    void TearDown() override { lftest::TestEnvironment::removeDir(_dir); }

    // Into level 1 (the given level) as a new player, then through the goal introduction.
    void enterLevel(const LevelBuilder& level) {
        std::filesystem::create_directories(_dir + "export");
        ASSERT_TRUE(level.writeFile(_dir + "export/level_1.bin"));
        engine::FileUtils::getInstance()->addSearchPath(_dir, true);
        // The level's tutorial steps are done: its hint would hold the board.
        for (int step = 0; step < GuideManager::getInstance()->getStepCount(); ++step) GuideManager::getInstance()->save(step);
        quill::UIFormCover::continueFromCover();
        frames.step(1);
        ASSERT_NE(layer(), nullptr) << quill::GameScene::lastStartError();
        EXPECT_FALSE(layer()->isAllTouchEnabled()) << "touches wait for the goal introduction";
        ASSERT_TRUE(frames.stepUntil([] { return ui()->isPopUpFormExit("goal_1"); }, 120));
        ASSERT_TRUE(frames.stepUntil([] { return !ui()->isPopUpFormExit("goal_1"); }, 600));
        frames.step(1);
        ASSERT_TRUE(layer()->isAllTouchEnabled());
        ASSERT_TRUE(frames.stepUntil([this] { return controller()->isSettled; }, 600));
    }

    static qc::UIManager* ui() { return qc::UIManager::getInstance(); }
    static GamePlayLayer* layer() {
        auto* game = dynamic_cast<quill::GameScene*>(engine::Director::getInstance()->getRunningScene());
        return game ? game->getPlayLayer() : nullptr;
    }
    static LevelController* controller() { return layer() ? layer()->getLevelController() : nullptr; }
    static std::string hudText(const char* control) {
        auto* label = dynamic_cast<qc::UILabelFNT*>(qc::UIBase::findChildByName("battleui_1", control));
        return label ? label->getString() : std::string("<none>");
    }

    void swapCells(int r1, int c1, int r2, int c2) {
        Board* board = controller()->getCurrentBoard();
        frames.drag(board->convertToWorldSpace(BoxSprite::cellCenter(r1, c1)),
                    board->convertToWorldSpace(BoxSprite::cellCenter(r2, c2)));
    }
    // A touch at the centre of a control of an open form, after its enter animation.
    void tap(const char* form, const char* control) {
        frames.step(60);
        qc::UIBase* c = qc::UIBase::findChildByName(form, control);
        ASSERT_NE(c, nullptr) << form << "/" << control;
        const engine::Size size = c->getContentSize();
        frames.tap(c->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
    }

    std::string _dir;
};

TEST_F(PlayScreenTest, WinPlaysTheBonusThenOpensTheWinForm) {
    ASSERT_NO_FATAL_FAILURE(enterLevel(oneLineLevel(10, 3)));
    EXPECT_EQ(hudText("tb4"), "10");
    ASSERT_NE(layer()->getTargetItemImage(0), nullptr) << "the goal sits in the panel";

    swapCells(0, 2, 1, 2);
    LevelController* c = controller();
    ASSERT_TRUE(frames.stepUntil([c] { return c->levelOver; }, 600));
    EXPECT_EQ(c->movesLeft, 9);

    // The bonus: every move left becomes a line special, all standing at once before they go off.
    int mostLines = 0;
    ASSERT_TRUE(frames.stepUntil(
        [c, &mostLines] {
            int lines = 0;
            for (const auto& p : c->getCurrentBoard()->getPieces())
                lines += !p->destroyed && (CandyKind::isVertical(p->kind) || CandyKind::isHorizontal(p->kind));
            mostLines = std::max(mostLines, lines);
            return ui()->isPopUpFormExit("victory_1");
        },
        1800));
    EXPECT_GE(mostLines, 9);
    EXPECT_EQ(c->movesLeft, 0);
    EXPECT_EQ(hudText("tb4"), "0");
    EXPECT_FALSE(ui()->isPopUpFormExit("victory_2"));
    qc::UIBase* tick = qc::UIBase::findChildByName("battleui_1", "tb3/or3");
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isShownOnScreen()) << "a finished goal shows its tick";
    EXPECT_TRUE(layer()->isAllTouchEnabled()) << "the win form takes touches";
    // The stars the bar shows are the ones the win form stores.
    const char* stars[3] = {"or15", "or16", "or17"};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(qc::UIBase::findChildByName("battleui_1", stars[k])->isVisible(), c->starsEarned > k) << stars[k];
}

TEST_F(PlayScreenTest, MovesUsedUpOfferMoreThenGivingUpEndsInTheLoseForm) {
    ASSERT_NO_FATAL_FAILURE(enterLevel(oneLineLevel(1, 100)));
    swapCells(0, 2, 1, 2);
    LevelController* c = controller();
    ASSERT_TRUE(frames.stepUntil([c] { return c->levelOver; }, 600));
    frames.stepSeconds(0.8);
    EXPECT_FALSE(ui()->isPopUpFormExit("more5_1")) << "the offer waits a second";
    ASSERT_TRUE(frames.stepUntil([] { return ui()->isPopUpFormExit("more5_1"); }, 30));
    EXPECT_FALSE(ui()->isPopUpFormExit("more5_2")) << "no video ready: the coin offer";

    ASSERT_NO_FATAL_FAILURE(tap("more5_1", "bt3"));
    ASSERT_TRUE(frames.stepUntil([] { return ui()->isPopUpFormExit("life_1"); }, 120));
    ASSERT_NO_FATAL_FAILURE(tap("life_1", "bt2"));
    ASSERT_TRUE(frames.stepUntil([] { return ui()->isPopUpFormExit("failure_1"); }, 120));
}

TEST_F(PlayScreenTest, VideoOfferComesAtMostOnceALevel) {
    ASSERT_NO_FATAL_FAILURE(enterLevel(oneLineLevel(5, 100)));
    GamePlayLayer::ScreenSetup setup;
    setup.rewardVideoReady = [] { return true; };
    layer()->setScreenSetup(setup);
    const char* expected[2] = {"more5_2", "more5_1"};
    for (const char* form : expected) {
        layer()->showMoreForm();
        EXPECT_TRUE(frames.stepUntil([form] { return ui()->isPopUpFormExit(form); }, 90)) << form;
        EXPECT_EQ(ui()->getPopUpFormCount(), 1u) << "one offer at a time";
        ui()->removeTopPopUpForm();
        frames.step(1);
    }
}

} // namespace
