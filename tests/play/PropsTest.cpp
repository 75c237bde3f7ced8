// The props and the board's touch as a player uses them: the HUD's prop button, touches on the
// board through the engine's dispatch, the panel's use and cancel buttons; the stock, the
// reports and the board afterwards. Also the normal swap by drag, by a flick that jumps past the
// neighbour's box, and by tap-tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/PlayScenario.h"
#include "SimProps.h"
#include "board/grid/Board.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "play/HeadlessPlayLayer.h"
#include "play/InteractionController.h"
#include "play/LevelController.h"
#include "play/NormalSwapInteraction.h"
#include "play/PropButtonBar.h"
#include "play/TouchOptions.h"
#include "progress/GameData.h"
#include "progress/NewGameData.h"
#include "progress/PlayerClassify.h"
#include "progress/ProgressHooks.h"
#include "quillCore/SingletonT.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UIButton.h"
#include "support/BoardPrinter.h"

using playtest::PlayScenario;

namespace {

// Drops the shared singletons and the report hook, so that one test's stock and events do not
// reach the next. It runs before and after a test; the hook holds a pointer to the fixture and
// must not outlive it.
void resetGameState() {
    GameData::destroyInstance();
    NewGameData::destroyInstance();
    qc::SingletonT<PlayerClassify>::destroyInstance();
    qc::UIManager::destroyInstance();
    ProgressHooks::reset();
}

// The swap-free pattern without entrances, so that cleared cells stay empty and what a prop took
// can be counted. (0,2)-(0,3) lines up three colour-1 pieces.
LevelBuilder propLevel() {
    LevelBuilder b = LevelBuilder::plain();
    b.setMoves(20);
    LevelBoard& board = *b.boards[0];
    board.entrances.clear();
    playtest::fillPattern(board);
    board.cell(0, 1).piece = 1;
    // The score goal is set far out of reach, so that the level is not won while a test still
    // counts pieces or moves.
    b.goals = {{131, 100000}};
    return b;
}

// Holds one game and the names of the events it reports. A test calls begin() itself, after
// changing the level if it needs to, and gives props after that. TearDown runs before the members
// go, so the singletons are dropped while the scenario is still alive.
class PropsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        ProgressHooks::reportEvent() = [this](const std::string& name) { events.push_back(name); };
    }
    // The level laid out as built, started and at rest.
    bool begin(const LevelBuilder& level = propLevel()) {
        return s.load(level) && s.start(false) && s.game().waitAtRest();
    }
    void TearDown() override { resetGameState(); }

    Board& board() { return s.board(); }
    LevelController& controller() { return s.controller(); }
    HeadlessPlayLayer& layer() { return *s.game().layer(); }
    engine::EventDispatcher* touches() { return engine::Director::getInstance()->getEventDispatcher(); }

    // Gives the world position of a cell's centre for the touch dispatch. The piece layer does the
    // conversion, so the board's place on the screen is included; dx and dy shift the point within
    // the layer.
    engine::Vec2 at(int row, int col, float dx = 0.f, float dy = 0.f) {
        engine::Node* pieces = board().getLayer(Board::ZORDER_PIECE);
        return pieces->convertToWorldSpace(BoxSprite::cellCenter(row, col) + engine::Vec2(dx, dy));
    }
    void tap(int row, int col) {
        touches()->dispatchTouchBegan(0, at(row, col));
        touches()->dispatchTouchEnded(0, at(row, col));
    }
    void drag(int r1, int c1, int r2, int c2) {
        touches()->dispatchTouchBegan(0, at(r1, c1));
        touches()->dispatchTouchMoved(0, at(r2, c2));
        touches()->dispatchTouchEnded(0, at(r2, c2));
    }
    // Pieces already marked destroyed may still be in the list, so they are left out.
    int pieceCount() {
        int n = 0;
        for (const auto& p : board().getPieces()) n += !p->destroyed;
        return n;
    }
    int marks() {
        engine::Node* layer = board().getPropMarkLayer();
        return layer ? static_cast<int>(layer->getChildrenCount()) : 0;
    }
    void give(GamePropsType type, int count) { GameData::getInstance()->setProp(type, count); }
    int stock(GamePropsType type) { return GameData::getInstance()->getProp(type); }

    PlayScenario s;
    std::vector<std::string> events;
};

// --- each prop from its button to its effect ---

struct PropCase {
    const char* name;
    GamePropsType type;
    int r1, c1, r2, c2;  // the target (and for the exchange the neighbour dragged to)
    int piecesTaken;     // pieces gone from the board once it rests; -1 every piece of the
                         // target's colour (or more, with what falls into lines); -2 unchecked
    const char* event;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const PropCase& c, std::ostream* os) { *os << c.name; }

class PropFromButton : public PropsTest, public ::testing::WithParamInterface<PropCase> {};

// Takes one prop through the whole path: the button opens the panel and switches the mode, a touch
// picks the target, and the use button or the drag spends the prop. Mode, guard and marks are
// checked before waiting for rest, since closing must clear them at once; stock, report and pieces
// are checked when the board rests.
TEST_P(PropFromButton, ButtonTouchUseTakesOneAndDoesItsWork) {
    const PropCase& pc = GetParam();
    ASSERT_TRUE(begin());
    // Two are given so that one spent shows as 1 left, which a stock run down to nothing would not
    // tell apart.
    give(pc.type, 2);
    const int before = pieceCount();
    const std::string boardBefore = BoardPrinter::pieces(board());
    BoxSprite* target = board().getCandy(pc.r1, pc.c1);
    // The colour is read now because the piece may be gone after the prop has worked.
    const int targetColor = CandyKind::colorOf(target->kind);
    const int sameColor = [&] {
        int n = 0;
        for (const auto& p : board().getPieces()) n += CandyKind::colorOf(p->kind) == targetColor;
        return n;
    }();

    PropButtonBar hud(&layer());
    ASSERT_EQ(hud.clickPropBtn(pc.type), 1);
    EXPECT_EQ(controller().interactionMode, pc.type);
    EXPECT_TRUE(layer().isUsePropPanelOpen());
    EXPECT_EQ(hud.clickPropBtn(pc.type), 0) << "the guard keeps a second panel from opening";

    // The exchange has no use step: the drag to a neighbour carries it out and closes the panel.
    // The shuffle needs no target and so goes straight to the use button.
    if (pc.type == PropExchange) {
        drag(pc.r1, pc.c1, pc.r2, pc.c2);
        EXPECT_FALSE(layer().isUsePropPanelOpen()) << "a made exchange closes the panel";
    } else {
        if (pc.type != PropRefresh) {
            tap(pc.r1, pc.c1);
            EXPECT_GT(marks(), 0) << "the target is marked";
        }
        layer().onUsePropBtn();
    }
    EXPECT_EQ(controller().interactionMode, PropNone);
    EXPECT_EQ(hud.propClickGuard, 0) << "closing the panel clears the guard";
    EXPECT_EQ(marks(), 0);
    ASSERT_TRUE(s.game().waitAtRest());

    EXPECT_EQ(stock(pc.type), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], pc.event);
    if (pc.piecesTaken >= 0) {
        EXPECT_EQ(before - pieceCount(), pc.piecesTaken) << BoardPrinter::pieces(board());
    }
    if (pc.piecesTaken == -1) {
        EXPECT_GE(before - pieceCount(), sameColor) << BoardPrinter::pieces(board());
    }
    if (pc.piecesTaken == -1) {
        for (const auto& p : board().getPieces()) EXPECT_NE(CandyKind::colorOf(p->kind), targetColor);
    }
    // The swap stays although no line came of it: 0 pieces are gone, yet the printed board
    // differs.
    if (pc.type == PropExchange) {
        EXPECT_NE(BoardPrinter::pieces(board()), boardBefore);
        EXPECT_EQ(controller().movesLeft, 20) << "the exchange costs no move";
    }
    if (pc.type == PropRefresh) {
        EXPECT_NE(BoardPrinter::pieces(board()), boardBefore);
    }
}

// The cross takes 17: a row of 9 and a column of 9 that share the target cell, 9 + 9 - 1. That
// exact count can be checked because no entrance refills the board. The last argument turns the
// case names into test names, which may contain letters, digits and underscores, hence
// single_hammer.
INSTANTIATE_TEST_SUITE_P(Props, PropFromButton,
                         ::testing::Values(PropCase{"single_hammer", PropSingleHammer, 4, 4, 0, 0, 1, "item_use_1"},
                                           PropCase{"cross_hammer", PropCrossHammer, 4, 4, 0, 0, 17, "item_use_2"},
                                           PropCase{"colour_hammer", PropColorHammer, 4, 4, 0, 0, -1, "item_use_3"},
                                           PropCase{"shuffle", PropRefresh, 0, 0, 0, 0, -2, "item_use_5"},
                                           PropCase{"exchange", PropExchange, 4, 4, 4, 5, 0, "item_use_6"}),
                         [](const ::testing::TestParamInfo<PropCase>& info) { return info.param.name; });

TEST_F(PropsTest, HammerRefusesATreasureTapAndKeepsItsFirstMark) {
    LevelBuilder level = propLevel();
    level.boards[0]->cell(3, 3).piece = TREASURE;
    ASSERT_TRUE(begin(level));
    give(PropSingleHammer, 1);
    PropButtonBar hud(&layer());
    ASSERT_EQ(hud.clickPropBtn(PropSingleHammer), 1);
    // Fetched after the click, because the click is what switches the current interaction to the
    // prop's.
    BaseInteraction* mode = controller().interactionController->getCurrentInteraction();
    BoxSprite* first = mode->firstPiece.get();
    ASSERT_NE(first, nullptr) << "the panel marks a first target";
    tap(3, 3);
    EXPECT_EQ(mode->firstPiece.get(), first);
}

// A tap that marks a target spends nothing by itself; the stock goes down with the use. Cancelling
// after the tap must therefore leave one hammer, no report and an unchanged board.
TEST_F(PropsTest, CancelLeavesStockBoardAndMode) {
    ASSERT_TRUE(begin());
    give(PropCrossHammer, 1);
    const std::string before = BoardPrinter::pieces(board());
    PropButtonBar hud(&layer());
    ASSERT_EQ(hud.clickPropBtn(PropCrossHammer), 1);
    tap(2, 2);
    layer().closeUsePropRect(); // the panel's cancel
    ASSERT_TRUE(s.game().waitAtRest());
    EXPECT_EQ(stock(PropCrossHammer), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(BoardPrinter::pieces(board()), before);
    EXPECT_EQ(controller().interactionMode, PropNone);
    EXPECT_EQ(hud.propClickGuard, 0);
    EXPECT_EQ(marks(), 0);
    // Back in the normal mode the board swaps again.
    drag(0, 2, 0, 3);
    ASSERT_TRUE(s.game().waitAtRest());
    EXPECT_EQ(controller().movesLeft, 19);
}

TEST_F(PropsTest, WithoutThePropTheButtonGoesToTheShop) {
    ASSERT_TRUE(begin());
    PropButtonBar hud(&layer());
    // Returns 1 although the stock is empty: the press is accepted and sets the guard, but neither
    // mode nor panel changes.
    EXPECT_EQ(hud.clickPropBtn(PropColorHammer), 1);
    EXPECT_EQ(controller().interactionMode, PropNone);
    EXPECT_FALSE(layer().isUsePropPanelOpen());
    EXPECT_EQ(hud.clickPropBtn(PropColorHammer), 0) << "the shop counts as open until it closes";
    // The bar's guard is cleared through this refresh event; until it comes, the button stays
    // refused.
    qc::UIManager::getInstance()->callUIRefreshFunctionsWithName(qc::UIRefreshEvent::ClosePopUpForm);
    EXPECT_EQ(hud.propClickGuard, 0);
}

// Starts with two limited copies and one ordinary. The uses leave 1 limited and 1 in stock, then 0
// and 1, then 0 and 0, so the stock is touched in the third round alone.
TEST_F(PropsTest, TimeLimitedCopiesGoFirst) {
    ASSERT_TRUE(begin());
    give(PropSingleHammer, 1);
    GameData::getInstance()->setTimeLimitItem(PropSingleHammer, 2);
    for (int use = 0; use < 3; ++use) {
        PropButtonBar hud(&layer());
        ASSERT_EQ(hud.clickPropBtn(PropSingleHammer), 1) << use;
        // Moves one column on with each round, because no entrance refills a column that a hammer
        // has opened.
        tap(4, use);
        layer().onUsePropBtn();
        ASSERT_TRUE(s.game().waitAtRest());
        const size_t limited = GameData::getInstance()->getTimeLimitPropByType(PropSingleHammer).size();
        // The use < 2 test keeps the unsigned 1u - use at 1 or 0; with use at 2 it would wrap
        // round.
        EXPECT_EQ(limited, use < 2 ? 1u - use : 0u) << use;
        EXPECT_EQ(stock(PropSingleHammer), use < 2 ? 1 : 0) << use;
    }
    EXPECT_FALSE(layer().hasProp(PropSingleHammer));
}

// --- the input lock ---

TEST_F(PropsTest, PropButtonRefusedWhilePiecesMove) {
    ASSERT_TRUE(begin());
    give(PropSingleHammer, 1);
    drag(0, 2, 0, 3);
    ASSERT_TRUE(controller().isHaveCandyRunning());
    PropButtonBar hud(&layer());
    EXPECT_EQ(hud.clickPropBtn(PropSingleHammer), 0);
    EXPECT_EQ(hud.propClickGuard, 0) << "a refused press leaves the guard clear";
    EXPECT_EQ(controller().interactionMode, PropNone);
}

// Each of the three states is set by hand, met with a drag that would otherwise swap, and taken
// back. The drags must be dropped, not kept for later: after the last lock is lifted two frames
// pass without a change, and a fourth drag then costs the one move.
TEST_F(PropsTest, TouchesAreIgnoredWhileLocked) {
    ASSERT_TRUE(begin());
    const std::string before = BoardPrinter::pieces(board());
    // A post-cascade pause.
    controller().isDelaying = true;
    drag(0, 2, 0, 3);
    controller().isDelaying = false;
    // The after-win clearing.
    controller().afterWinStarted = true;
    drag(0, 2, 0, 3);
    controller().afterWinStarted = false;
    // A piece in motion.
    board().getCandy(5, 5)->moveState = 1;
    // One moving piece at (5,5), far from the swap, is enough to lock the board.
    drag(0, 2, 0, 3);
    board().getCandy(5, 5)->moveState = 0;
    s.step(2);
    EXPECT_EQ(BoardPrinter::pieces(board()), before);
    EXPECT_EQ(controller().movesLeft, 20);
    // Unlocked, the same drag swaps.
    drag(0, 2, 0, 3);
    ASSERT_TRUE(s.game().waitAtRest());
    EXPECT_EQ(controller().movesLeft, 19);
}

TEST_F(PropsTest, HammerTapIgnoredWhilePiecesMove) {
    ASSERT_TRUE(begin());
    give(PropSingleHammer, 1);
    PropButtonBar hud(&layer());
    ASSERT_EQ(hud.clickPropBtn(PropSingleHammer), 1);
    BaseInteraction* mode = controller().interactionController->getCurrentInteraction();
    BoxSprite* first = mode->firstPiece.get();
    // The tap must hit a piece that is not marked yet, or a changed mark could not be told from an
    // ignored tap; hence (6,6) when the panel already chose (7,7).
    BoxSprite* other = board().getCandy(7, 7) == first ? board().getCandy(6, 6) : board().getCandy(7, 7);
    board().getCandy(1, 1)->moveState = 1;
    tap(other->row, other->col);
    EXPECT_EQ(mode->firstPiece.get(), first);
    board().getCandy(1, 1)->moveState = 0;
    tap(other->row, other->col);
    EXPECT_EQ(mode->firstPiece.get(), other);
}

// --- the normal swap: drag, flick, tap-tap ---

enum class Gesture { Drag, Flick, TapTap };

struct SwapGestureCase {
    const char* name;
    Gesture gesture;
};

void PrintTo(const SwapGestureCase& c, std::ostream* os) { *os << c.name; }

// Separate from PropsTest because the test plays two games one after the other, so it has no
// scenario member.
class SwapGestures : public ::testing::TestWithParam<SwapGestureCase> {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { resetGameState(); }
};

engine::Vec2 cellWorld(Board& board, int row, int col, float dx = 0.f) {
    return board.getLayer(Board::ZORDER_PIECE)->convertToWorldSpace(BoxSprite::cellCenter(row, col) + engine::Vec2(dx, 0.f));
}

// Plays the swap (0,2)-(0,3) through the simulator first and keeps the printed board, then makes
// it by touch in a second game built the same way. The three gestures must end on that same board
// at the cost of one move, 20 to 19.
TEST_P(SwapGestures, MakeTheSameSwap) {
    // The swap as the simulator makes it, on a game of its own first.
    std::string expected;
    {
        auto ref = std::make_unique<PlayScenario>();
        ASSERT_TRUE(ref->load(propLevel()) && ref->start(false) && ref->game().waitAtRest());
        ASSERT_TRUE(ref->game().swap({0, 2, 0, 3}).accepted);
        ASSERT_TRUE(ref->game().waitAtRest());
        expected = BoardPrinter::pieces(ref->board());
    }
    // The first game is gone at the brace above, so the singletons can be dropped before the
    // second is built.
    resetGameState();
    auto s = std::make_unique<PlayScenario>();
    ASSERT_TRUE(s->load(propLevel()) && s->start(false) && s->game().waitAtRest());
    Board& board = s->board();
    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    switch (GetParam().gesture) {
    case Gesture::Drag:
        touches->dispatchTouchBegan(0, cellWorld(board, 0, 2));
        touches->dispatchTouchMoved(0, cellWorld(board, 0, 2, 20.f));
        touches->dispatchTouchMoved(0, cellWorld(board, 0, 3));
        touches->dispatchTouchEnded(0, cellWorld(board, 0, 3));
        break;
    case Gesture::Flick:
        // One motion sample inside the first piece, the next already two cells on: the segment
        // crossed (0,3), the end lies on (0,4).
        touches->dispatchTouchBegan(0, cellWorld(board, 0, 2));
        touches->dispatchTouchMoved(0, cellWorld(board, 0, 2, 10.f));
        touches->dispatchTouchMoved(0, cellWorld(board, 0, 4, 20.f));
        touches->dispatchTouchEnded(0, cellWorld(board, 0, 4, 20.f));
        break;
    case Gesture::TapTap:
        touches->dispatchTouchBegan(0, cellWorld(board, 0, 2));
        touches->dispatchTouchEnded(0, cellWorld(board, 0, 2));
        EXPECT_EQ(s->controller().interactionController->getNormalSwapInteraction()->getSelectedPiece(),
                  board.getCandy(0, 2));
        touches->dispatchTouchBegan(0, cellWorld(board, 0, 3));
        touches->dispatchTouchEnded(0, cellWorld(board, 0, 3));
        break;
    }
    ASSERT_TRUE(s->game().waitAtRest());
    EXPECT_EQ(s->controller().movesLeft, 19);
    EXPECT_EQ(BoardPrinter::pieces(board), expected);
}

INSTANTIATE_TEST_SUITE_P(Touch, SwapGestures,
                         ::testing::Values(SwapGestureCase{"drag", Gesture::Drag}, SwapGestureCase{"flick", Gesture::Flick},
                                           SwapGestureCase{"tap_tap", Gesture::TapTap}),
                         [](const ::testing::TestParamInfo<SwapGestureCase>& info) { return info.param.name; });

// Follows the selection through its three changes: set by a first tap, moved by a tap on a piece
// that is no neighbour, cleared by a tap on itself. With the option off, the taps go to (0,2) and
// (0,3), a pair that would line up and cost a move if it were swapped.
TEST_F(PropsTest, TapSelectionMovesClearsAndIsOff) {
    ASSERT_TRUE(begin());
    NormalSwapInteraction* normal = controller().interactionController->getNormalSwapInteraction();
    tap(4, 4);
    EXPECT_EQ(normal->getSelectedPiece(), board().getCandy(4, 4));
    tap(6, 6); // not a neighbour: the selection moves
    EXPECT_EQ(normal->getSelectedPiece(), board().getCandy(6, 6));
    tap(6, 6); // the selected piece again: cleared
    EXPECT_EQ(normal->getSelectedPiece(), nullptr);

    TouchOptions::setTapToSwapEnabled(false);
    tap(0, 2);
    EXPECT_EQ(normal->getSelectedPiece(), nullptr);
    tap(0, 3);
    s.step(30);
    EXPECT_EQ(controller().movesLeft, 20) << "with tap-to-swap off a tap does nothing";
}

TEST_F(PropsTest, FlickPastARockDoesNotSwap) {
    // A rock right of the first piece: the flick's segment crosses it, which is no swap.
    LevelBuilder level = propLevel();
    level.boards[0]->cell(0, 3).piece = ROCK;
    ASSERT_TRUE(begin(level));
    touches()->dispatchTouchBegan(0, at(0, 2));
    // A single sample jumps two cells, so (0,3) is met as a cell the segment crosses, not as one
    // the finger rests on.
    touches()->dispatchTouchMoved(0, at(0, 4));
    touches()->dispatchTouchEnded(0, at(0, 4));
    s.step(30);
    EXPECT_EQ(controller().movesLeft, 20);
}

} // namespace

// --- the simulator's --prop ---

TEST(SimProps, ParsesTheCellsEachTypeTakes) {
    // The text is a type followed by row and column pairs. Types 0 to 2 take one cell, 4 takes
    // none and 5 takes two; 3 and 6 are refused. A wrong number of cells, a letter, an empty text
    // and a trailing comma are refused as well.
    const struct {
        const char* text;
        bool ok;
        int type;
        size_t cells;
    } cases[] = {{"0,4,4", true, 0, 1}, {"1,0,8", true, 1, 1}, {"2,3,3", true, 2, 1}, {"4", true, 4, 0},
                 {"5,4,4,4,5", true, 5, 2}, {"3", false, 0, 0}, {"6,1,1", false, 0, 0}, {"0", false, 0, 0},
                 {"4,1,1", false, 0, 0}, {"5,4,4", false, 0, 0}, {"0,4,x", false, 0, 0}, {"", false, 0, 0},
                 {"0,4,4,", false, 0, 0}};
    for (const auto& c : cases) {
        sim::PropRequest r;
        EXPECT_EQ(sim::parsePropRequest(c.text, &r), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(r.type, c.type) << c.text;
        EXPECT_EQ(r.cells.size(), c.cells) << c.text;
    }
}

TEST_F(PropsTest, SimulatorUsesPropsAsAPlayerWould) {
    ASSERT_TRUE(begin());
    std::vector<sim::PropOutcome> outcomes;
    // (4,4) and (6,6) are not neighbours, so this exchange has to be refused.
    sim::PropRequest hammer{0, {{4, 4}}}, refusedExchange{5, {{4, 4}, {6, 6}}}, exchange{5, {{2, 2}, {2, 3}}};
    outcomes.push_back(sim::useProp(s.game(), hammer));
    ASSERT_TRUE(s.game().waitAtRest());
    outcomes.push_back(sim::useProp(s.game(), refusedExchange));
    ASSERT_TRUE(s.game().waitAtRest());
    outcomes.push_back(sim::useProp(s.game(), exchange));
    ASSERT_TRUE(s.game().waitAtRest());
    EXPECT_TRUE(outcomes[0].accepted);
    EXPECT_FALSE(outcomes[1].accepted);
    EXPECT_TRUE(outcomes[2].accepted);
    // One given per use; the refused one is left over.
    EXPECT_EQ(stock(PropSingleHammer), 0);
    // The refused exchange leaves its copy, the next one adds a second and spends one: 1 + 1 - 1
    // leaves 1.
    EXPECT_EQ(stock(PropExchange), 1);
    EXPECT_EQ(controller().interactionMode, PropNone);
    EXPECT_EQ(sim::propsJson(outcomes),
              "[{\"type\":0,\"cells\":[[4,4]],\"accepted\":true},"
              "{\"type\":5,\"cells\":[[4,4],[6,6]],\"accepted\":false},"
              "{\"type\":5,\"cells\":[[2,2],[2,3]],\"accepted\":true}]");
    // The props key depends on the outcomes pointer: it follows swaps when one is passed and is
    // absent without it.
    const std::string json = sim::stateJson(s.game(), {}, &outcomes);
    EXPECT_NE(json.find("\"swaps\":[],\"props\":[{"), std::string::npos);
    EXPECT_EQ(sim::stateJson(s.game(), {}).find("\"props\""), std::string::npos);
}

// --- the panel as a form ---

TEST_F(PropsTest, PanelFormOpensByNameAndItsButtonsUseOrCancel) {
    ASSERT_TRUE(begin());
    qc::UIManager* ui = qc::UIManager::getInstance();
    // Form and control data are loaded before the UI system starts, and the panel is then found by
    // name; the tests above call the layer's use and cancel directly.
    ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
    ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));
    ui->initUISystem(s.world().scene());
    give(PropSingleHammer, 1);
    give(PropExchange, 1);

    // Presses a panel button by name through the touch dispatch, at its middle. An ASSERT inside a
    // lambda leaves just the lambda, so the test goes on after a missing button.
    auto press = [&](const char* name) {
        auto* button = ui->getPopUpFormByName("itemuse_1")->getChildByName<qc::UIButton>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        const engine::Size size = button->getContentSize();
        const engine::Vec2 middle = button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        touches()->dispatchTouchBegan(1, middle);
        touches()->dispatchTouchEnded(1, middle);
    };
    // A button that is missing counts as not visible, so EXPECT_FALSE holds for both.
    auto visible = [&](const char* name) {
        auto* button = ui->getPopUpFormByName("itemuse_1")->getChildByName<qc::UIButton>(name);
        return button && button->isVisible();
    };

    // The exchange shows only its own cancel button, which closes the panel.
    PropButtonBar hud(&layer());
    ASSERT_EQ(hud.clickPropBtn(PropExchange), 1);
    ASSERT_TRUE(ui->isPopUpFormExit("itemuse_1"));
    s.step(60); // the panel's enter action
    EXPECT_FALSE(visible("bt1"));
    EXPECT_FALSE(visible("bt2"));
    press("bt3");
    EXPECT_FALSE(layer().isUsePropPanelOpen());
    EXPECT_EQ(controller().interactionMode, PropNone);
    // The panel counts as closed at once, but the form itself is looked for two frames later.
    s.step(2);
    EXPECT_FALSE(ui->isPopUpFormExit("itemuse_1"));
    EXPECT_EQ(stock(PropExchange), 1);

    // The hammer: a tap on the board chooses, "bt2" uses.
    ASSERT_EQ(hud.clickPropBtn(PropSingleHammer), 1);
    s.step(60);
    EXPECT_FALSE(visible("bt3"));
    tap(0, 0);
    BaseInteraction* mode = controller().interactionController->getCurrentInteraction();
    EXPECT_EQ(mode->firstPiece.get(), board().getCandy(0, 0));
    press("bt2");
    EXPECT_FALSE(layer().isUsePropPanelOpen());
    ASSERT_TRUE(s.game().waitAtRest());
    EXPECT_EQ(stock(PropSingleHammer), 0);
    EXPECT_EQ(events, std::vector<std::string>{"item_use_1"});
}

TEST_F(PropsTest, ColourHammerOnAColourChangingBallClearsItsColour) {
    LevelBuilder level = propLevel();
    level.boards[0]->cell(4, 4).piece = CHANGE_COLOR_1 + 3; // colour 4
    ASSERT_TRUE(begin(level));
    give(PropColorHammer, 1);
    PropButtonBar hud(&layer());
    ASSERT_EQ(hud.clickPropBtn(PropColorHammer), 1);
    tap(4, 4);
    layer().onUsePropBtn();
    ASSERT_TRUE(s.game().waitAtRest());
    EXPECT_EQ(stock(PropColorHammer), 0);
    // Pieces of colour 4 must be gone from the whole board, not just the tapped ball, and specials
    // of that colour count too.
    for (const auto& p : board().getPieces()) EXPECT_NE(CandyKind::colorOf(p->kind), 4) << p->row << "," << p->col;
}
