// Board: the dead-board test and the reshuffle. A board on which no swap can make a line or a
// combination has its movable coloured pieces exchanged pairwise at random; the reshuffle does
// not look for lines or swaps, so a board that stays dead is reshuffled again at its next rest.
//
// Depends on: Board (swap test, line test, collections), SwapGrid (the dead-board test), BoxSprite
// (setPos), Level (random colours), PlayEffectLogic (the reshuffle animation), the general run
// data, Math (lrand48).

#include "board/grid/Board.h"

#include "board/grid/Level.h"
#include "board/effects/PlayEffectLogic.h"
#include "board/matching/SwapGrid.h"
#include "board/pieces/BoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/base/RefPtr.h"
#include "progress/rundata/RDGeneralData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/Math.h"

#include <utility>
#include <vector>

using BoardGrid::kCellCount;
using BoardGrid::kCols;

namespace {

constexpr float kExchangeHalf = 0.3f;   // seconds to shrink, and again to grow back
constexpr float kExchangeScale = 0.8f;  // the scale a piece grows back to
constexpr int kNoMovesAnimationZ = 3;   // on the play screen
constexpr int kFreshDealAttempts = 50;
constexpr int kColourDrawsPerCell = 10;

// Above, below, right, left: the order of the dead-board test and the hint.
constexpr int kSwapNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The play screen: the board's highest ancestor below the running scene (the board itself when
// it stands directly on the scene or on nothing).
engine::Node* playScreenOf(engine::Node* board) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* node = board;
    while (node && node->getParent() && node->getParent() != scene) node = node->getParent();
    return node;
}

void playNoMovesAnimation(Board* board) {
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDGeneralData>(
        quill::RunDataManager::Index_General);
    const quill::General* general = data ? data->getGeneralData() : nullptr;
    if (!general || general->noMovesAni.animClassId == -1) return;
    engine::Node* screen = playScreenOf(board);
    if (!screen) return;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 middle = screen->convertToNodeSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    PlayEffectLogic::showAnimatonEffect(screen, general->noMovesAni, middle, kNoMovesAnimationZ, false);
}

// The two pieces change cells halfway, while both are shrunk to nothing.
void exchange(BoxSprite* a, BoxSprite* b) {
    const int rowA = a->row, colA = a->col, rowB = b->row, colB = b->col;
    engine::RefPtr<BoxSprite> holdA(a), holdB(b);
    a->moveState = 1;
    b->moveState = 1;
    a->runAction(engine::Sequence::create(engine::ScaleTo::create(kExchangeHalf, 0.f),
                                          engine::CallFunc::create([holdA, holdB, rowA, colA, rowB, colB] {
                                              holdA->setPos(rowB, colB);
                                              holdB->setPos(rowA, colA);
                                          }),
                                          engine::ScaleTo::create(kExchangeHalf, kExchangeScale),
                                          engine::CallFunc::create([holdA] { holdA->moveState = 0; })));
    b->runAction(engine::Sequence::create(engine::ScaleTo::create(kExchangeHalf, 0.f),
                                          engine::ScaleTo::create(kExchangeHalf, kExchangeScale),
                                          engine::CallFunc::create([holdB] { holdB->moveState = 0; })));
}

bool isDealt(int kind) { return CandyKind::isNormalColor(kind); }

} // namespace

bool Board::isNoMatch() {
    if (getBoardState() != 0) return false;
    // Nothing changes while every pair is asked: the swap tests read one picture of the board.
    SwapGrid& grid = swapGrid();
    for (int i = 0; i < kCellCount; ++i) {
        const int row = i / kCols, col = i % kCols;
        if (!grid.piece(i)) continue;
        for (const auto& n : kSwapNeighbours) {
            if (!inBoard(row + n[0], col + n[1])) continue;
            const int j = BoardGrid::cellIndex(row + n[0], col + n[1]);
            if (grid.piece(j) && grid.canSwapCandy(i, j) > 0) {
                deadShuffleCount = 0;
                return false;
            }
        }
    }
    return true;
}

// Reshuffles that keep leaving the board dead (a pool of one or two colours, a board of few
// movable pieces) would repeat for ever, the player watching pieces change places with no move
// to make. After kMaxDeadShuffles of them in a row the next one deals the movable plain pieces
// fresh colours instead: drawn from the level's pool with no line of three, and kept once a
// valid swap exists (up to kFreshDealAttempts deals). When no deal gives a swap the last
// line-free deal stays, the count starts again, and the player can still use a prop.
void Board::processNoMatch() {
    if (getBoardState() != 0) return;
    playNoMovesAnimation(this);

    if (deadShuffleCount >= kMaxDeadShuffles) {
        deadShuffleCount = 0;
        std::vector<engine::RefPtr<BoxSprite>> dealt;
        std::vector<int> original;
        for (const auto& held : getPieces()) {
            const CellInfo* cell = getCellInfo(held->row, held->col);
            if (!cell || !cell->isMovable() || !isDealt(held->kind) || held->destroyed) continue;
            dealt.push_back(held);
            original.push_back(held->kind);
        }
        if (dealt.empty()) return;
        // The deal only rewrites the kinds first, so that the board's own line and swap tests can
        // judge it; the pieces whose kind changed are replaced at the end.
        bool found = false;
        std::vector<int> lineFree;
        for (int attempt = 0; attempt < kFreshDealAttempts && !found; ++attempt) {
            for (const auto& piece : dealt) piece->kind = RANDOM_COLOR; // takes part in no line
            for (const auto& piece : dealt) {
                for (int draw = 0; draw < kColourDrawsPerCell; ++draw) {
                    piece->kind = level ? level->getRandNormalColorId()
                                        : static_cast<CandyAndTargetID>(Math::random(COLOR_1, COLOR_6 + 1));
                    if (!hasMatch(piece->row, piece->col)) break;
                }
            }
            if (hasMatch()) continue;
            lineFree.clear();
            for (const auto& piece : dealt) lineFree.push_back(piece->kind);
            found = !isNoMatch();
        }
        for (size_t i = 0; i < dealt.size(); ++i)
            dealt[i]->kind = static_cast<CandyAndTargetID>(lineFree.empty() ? original[i] : lineFree[i]);
        if (lineFree.empty()) return;
        for (size_t i = 0; i < dealt.size(); ++i) {
            BoxSprite* old = dealt[i].get();
            const int kind = old->kind;
            old->kind = static_cast<CandyAndTargetID>(original[i]);
            if (kind == original[i]) continue;
            const int row = old->row, col = old->col;
            removeFromCollections(old);
            old->removeFromParentAndCleanup(true);
            BoxSprite* made = createBoxSprite(static_cast<CandyAndTargetID>(kind));
            if (!made) continue;
            made->setPos(row, col);
            made->setScale(0.f);
            made->moveState = 1;
            engine::RefPtr<BoxSprite> hold(made);
            made->runAction(engine::Sequence::create(engine::DelayTime::create(kExchangeHalf),
                                                     engine::ScaleTo::create(kExchangeHalf, kExchangeScale),
                                                     engine::CallFunc::create([hold] { hold->moveState = 0; })));
        }
        return;
    }
    ++deadShuffleCount;

    std::vector<int> cellsToShuffle;
    for (const auto& held : getPieces()) {
        const CellInfo* cell = getCellInfo(held->row, held->col);
        if (!cell || !cell->isMovable() || !isColorKind(held->kind)) continue;
        cellsToShuffle.push_back(held->row * kCols + held->col);
    }
    for (size_t i = 1; i < cellsToShuffle.size(); ++i)
        std::swap(cellsToShuffle[i], cellsToShuffle[static_cast<size_t>(Math::rand48()) % (i + 1)]);
    // With an odd count the first entry is left over and keeps its cell.
    while (cellsToShuffle.size() >= 2) {
        const int a = cellsToShuffle.back();
        cellsToShuffle.pop_back();
        const int b = cellsToShuffle.back();
        cellsToShuffle.pop_back();
        BoxSprite* pa = getCandy(a / kCols, a % kCols);
        BoxSprite* pb = getCandy(b / kCols, b % kCols);
        if (pa && pb) exchange(pa, pb);
    }
}
