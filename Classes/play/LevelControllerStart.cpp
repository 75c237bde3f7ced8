// LevelController: starting a level — the boards drawn into the view, the opening fill, and the
// pan over the boards before touch and the frame update begin.

#include "play/LevelController.h"

#include <array>
#include <vector>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "play/GamePlayLayer.h"
#include "play/InteractionController.h"
#include "quillCore/Math.h"

bool LevelController::startLevel() { return start(true); }

bool LevelController::startLevelAsLaidOut() { return start(false); }

bool LevelController::start(bool openingFill) {
    if (!level) {
        _startFailure = "no level loaded";
        return false;
    }
    if (boardsNode) return _startFailure.empty(); // started once already
    if (!interactionController) interactionController = InteractionController::create(this);

    boardsNode = engine::Node::create();
    boardsNode->setContentSize(engine::Size(1368.f, 2052.f));
    if (playLayer) playLayer->addChild(boardsNode.get());

    int last = -1;
    for (int id = 0; id < Level::kMaxBoards; ++id) {
        Board* board = level->getBoardById(id);
        if (!board) break;
        board->setLocalZOrder(id + 1);
        board->isBusy = true;
        last = id;
    }
    if (last >= 0) {
        const int slot = level->getSlotOfBoardId(last);
        boardsNode->setPosition(viewX(slot), viewY(slot));
    }

    drawBoards();
    interactionController->listenToBoards();
    if (openingFill && !checkBoard()) {
        // The level stays unplayable: every board stays busy and no update is scheduled.
        engine::logAt(engine::LogLevel::Warn, "LevelController: level %d not started: %s", level->levelNumber,
                      _startFailure.c_str());
        return false;
    }

    std::vector<engine::FiniteTimeAction*> pan;
    pan.push_back(engine::DelayTime::create(0.5f));
    for (int id = last - 1; id >= 0; --id) {
        const int slot = level->getSlotOfBoardId(id);
        pan.push_back(engine::MoveTo::create(1.f, engine::Vec2(viewX(slot), viewY(slot))));
        pan.push_back(engine::DelayTime::create(0.3f));
    }
    pan.push_back(engine::CallFunc::create([this] {
        for (int id = 0; id < Level::kMaxBoards; ++id) {
            Board* board = level->getBoardById(id);
            if (!board) break;
            board->isBusy = false;
        }
        if (Board* board = getCurrentBoard()) board->drawBGCoverImage();
        setBoardTouchEnable(true);
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                         [this](float dt) { update(dt); });
        engine::QuietUpdate quiet;
        quiet.quietFrames = [this](float, int limit) { return nextUpdateIsQuiet() ? limit : 0; };
        quiet.skip = [this](float dt, int frames) { skipQuietUpdates(dt, frames); };
        engine::Director::getInstance()->getScheduler()->setQuietUpdate(this, quiet);
        _updateScheduled = true;
    }));
    boardsNode->runAction(engine::Sequence::create(pan));
    return true;
}

void LevelController::drawBoards() {
    if (!level || !boardsNode) return;
    for (int slot = 0; slot < Level::kMaxBoards; ++slot) {
        Board* board = level->getBoard(slot);
        if (!board) continue;
        board->initBoard(this, interactionController);
        board->setPosition((slot % 3) * 684.f - 3.f, (slot / 3) * 684.f - 20.f);
        board->setScale(0.89f);
        // A board kept in the scene since the last level (the simulator's reused board) moves
        // over as it stands.
        boardsNode->adoptChild(board, board->getLocalZOrder());
    }
}

namespace {

// What a cell shows the line test: the board's own line colour of its piece, 0 for none.
int lineColourOf(Board& board, BoxSprite* piece) { return piece ? board.lineColorOf(piece) : 0; }

// Three equal non-zero colours side by side in a row or a column: the board's line test on plain
// numbers.
bool hasLine(const std::array<int, BoardGrid::kCellCount>& colour) {
    for (int row = 0; row < BoardGrid::kRows; ++row)
        for (int col = 0; col + 2 < BoardGrid::kCols; ++col) {
            const int c = colour[row * 9 + col];
            if (c && c == colour[row * 9 + col + 1] && c == colour[row * 9 + col + 2]) return true;
        }
    for (int col = 0; col < BoardGrid::kCols; ++col)
        for (int row = 0; row + 2 < BoardGrid::kRows; ++row) {
            const int c = colour[row * 9 + col];
            if (c && c == colour[(row + 1) * 9 + col] && c == colour[(row + 2) * 9 + col]) return true;
        }
    return false;
}

} // namespace

long LevelController::kMaxOpeningFillAttempts = LevelController::kDefaultOpeningFillAttempts;

void LevelController::setOpeningFillAttemptLimit(long attempts) {
    kMaxOpeningFillAttempts = attempts > 0 ? attempts : kDefaultOpeningFillAttempts;
}

// The opening fill's attempts for a pool of colours only, where each cell takes exactly one draw:
// the same draws, attempts and final board as drawing every cell and testing the whole board, but
// an attempt ends at the first cell that completes a line and skips the draws of the cells left.
// A line needs three known cells; each one through an empty cell is tested when the last of its
// empty cells is drawn (cells are drawn in index order), and the caller has made sure that the
// fixed cells alone hold none. Counts attempts as the plain loop does; true once one stands.
bool LevelController::fillOneDrawEach(const Level& lv, Math::Rand48Run& draws,
                                      const std::array<int, BoardGrid::kCellCount>& fixedColour,
                                      const std::array<bool, BoardGrid::kCellCount>& cellMatches,
                                      const std::vector<int>& emptyCells, long* attemptsLeft,
                                      std::array<int, BoardGrid::kCellCount>* drawn) {
    using BoardGrid::kCols;
    using BoardGrid::kRows;
    const uint32_t poolSize = static_cast<uint32_t>(lv.colorPool.size());
    const int* pool = lv.colorPool.data();
    std::array<bool, BoardGrid::kCellCount> isEmpty{};
    for (int i : emptyCells) isEmpty[static_cast<size_t>(i)] = true;
    const size_t count = emptyCells.size();
    while (*attemptsLeft > 0) {
        --*attemptsLeft;
        ++openingFillAttempts;
        std::array<int, BoardGrid::kCellCount> colour = fixedColour;
        bool line = false;
        size_t k = 0;
        for (; k < count && !line; ++k) {
            const int i = emptyCells[k];
            const int value = pool[static_cast<uint32_t>(draws.next()) % poolSize];
            (*drawn)[static_cast<size_t>(i)] = value;
            if (!cellMatches[static_cast<size_t>(i)]) continue;
            colour[static_cast<size_t>(i)] = value;
            // A cell of a triple is known when it is fixed or already drawn (a lower index).
            auto known = [&](int j) { return !isEmpty[static_cast<size_t>(j)] || j < i; };
            auto same = [&](int j) { return colour[static_cast<size_t>(j)] == value && known(j); };
            const int row = i / kCols, col = i % kCols;
            for (int start = col - 2; start <= col && !line; ++start) {
                if (start < 0 || start + 2 >= kCols) continue;
                line = true;
                for (int c = start; c < start + 3 && line; ++c)
                    if (c != col) line = same(row * kCols + c);
            }
            for (int start = row - 2; start <= row && !line; ++start) {
                if (start < 0 || start + 2 >= kRows) continue;
                line = true;
                for (int r = start; r < start + 3 && line; ++r)
                    if (r != row) line = same(r * kCols + col);
            }
        }
        if (!line) return true;
        draws.skip(count - k);
    }
    return false;
}

bool LevelController::checkBoard() {
    if (!level) return false;
    long attemptsLeft = kMaxOpeningFillAttempts;
    for (int id = 0; id < Level::kMaxBoards; ++id) {
        Board* board = level->getBoardById(id);
        if (!board) continue;
        // Each attempt fills every empty real cell with a weighted random colour and starts over
        // while a line stands. An attempt is tried on plain numbers first: the draws are the same
        // lrand48 calls in the same cell order as filling with pieces, so the board that finally
        // stands is the one the piece-by-piece rule gives, but a level with few colours (where a
        // line-free fill can take many thousands of attempts) starts in a moment. The rule itself
        // has no limit; a colour pool and fixed pieces that can never give a line-free fill would
        // then never let the level start, so once kMaxOpeningFillAttempts attempts have been spent
        // (on all boards together: six hopeless boards must not take six times as long) the level
        // is refused and startLevel logs the reason.
        std::array<int, BoardGrid::kCellCount> fixedColour{};
        std::array<bool, BoardGrid::kCellCount> cellMatches{};
        std::vector<int> emptyCells;
        for (int i = 0; i < BoardGrid::kCellCount; ++i) {
            const int row = i / BoardGrid::kCols, col = i % BoardGrid::kCols;
            const CellInfo& cell = board->cells[row][col];
            if (cell.isVoid) continue;
            cellMatches[i] = cell.isMatching();
            if (BoxSprite* piece = board->getCandy(row, col)) fixedColour[i] = lineColourOf(*board, piece);
            else emptyCells.push_back(i);
        }
        std::array<int, BoardGrid::kCellCount> drawn{};
        bool filled = false;
        {
            // The draws are lrand48's, taken as one run (nothing else draws meanwhile).
            Math::Rand48Run draws;
            // With one draw per colour an attempt is a fixed number of draws, so it may stop at its
            // first line and step past the draws it would still have taken (fillOneDrawEach).
            if (level->isPoolAllColors() && !hasLine(fixedColour))
                filled = fillOneDrawEach(*level, draws, fixedColour, cellMatches, emptyCells, &attemptsLeft, &drawn);
            while (attemptsLeft > 0 && !filled) {
                --attemptsLeft;
                ++openingFillAttempts;
                std::array<int, BoardGrid::kCellCount> colour = fixedColour;
                for (int i : emptyCells) {
                    drawn[i] = level->getRandNormalColorId(draws);
                    colour[i] = cellMatches[i] ? drawn[i] : 0;
                }
                filled = !hasLine(colour);
            }
        }
        if (filled) {
            for (int i : emptyCells) {
                BoxSprite* piece = board->createBoxSprite(static_cast<CandyAndTargetID>(drawn[i]));
                if (!piece) continue;
                piece->setPos(i / BoardGrid::kCols, i % BoardGrid::kCols);
                openingPieces.emplace_back(piece);
            }
        }
        openingPieces.clear();
        if (!filled) {
            _startFailure = "board " + std::to_string(id) + " still has a line when the " +
                            std::to_string(kMaxOpeningFillAttempts) + " opening fills a level start may try are spent";
            return false;
        }
    }
    return true;
}

void LevelController::fillRandBoard(int boardId) {
    Board* board = level ? level->getBoardById(boardId) : nullptr;
    if (!board) return;
    for (int i = 0; i < BoardGrid::kCellCount; ++i) {
        const int row = i / BoardGrid::kCols, col = i % BoardGrid::kCols;
        if (board->cells[row][col].isVoid || board->getCandy(row, col)) continue;
        BoxSprite* piece = board->createBoxSprite(level->getRandNormalColorId());
        if (!piece) continue;
        piece->setPos(row, col);
        openingPieces.emplace_back(piece);
    }
}
