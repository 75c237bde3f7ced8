// LevelController: starting a level — the boards drawn into the view, the opening fill, and the
// pan over the boards before touch and the frame update begin.

#include "play/LevelController.h"

#include "board/Board.h"
#include "board/Level.h"
#include "board/pieces/BoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "play/GamePlayLayer.h"

bool LevelController::startLevel() { return start(true); }

bool LevelController::startLevelAsLaidOut() { return start(false); }

bool LevelController::start(bool openingFill) {
    if (!level) {
        _startFailure = "no level loaded";
        return false;
    }
    if (boardsNode) return _startFailure.empty(); // started once already
    // FIXME: create and set up the interaction controller here once touch handling exists.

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
        boardsNode->addChild(board, board->getLocalZOrder());
    }
}

bool LevelController::checkBoard() {
    if (!level) return false;
    for (int id = 0; id < Level::kMaxBoards; ++id) {
        Board* board = level->getBoardById(id);
        if (!board) continue;
        // The rule retries until the board has no line. A colour pool and fixed pieces that make a
        // line-free fill impossible would then never let the level start; after this many attempts
        // the level is refused instead, with the reason logged by startLevel.
        int attempts = 0;
        for (;;) {
            fillRandBoard(id);
            if (!board->hasMatch()) break;
            for (auto it = openingPieces.rbegin(); it != openingPieces.rend(); ++it) {
                board->removeFromCollections(it->get());
                (*it)->removeFromParentAndCleanup(true);
            }
            openingPieces.clear();
            if (++attempts >= kMaxOpeningFillAttempts) {
                _startFailure = "board " + std::to_string(id) + " has a line after every one of " +
                                std::to_string(kMaxOpeningFillAttempts) + " opening fills";
                return false;
            }
        }
        openingPieces.clear();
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
