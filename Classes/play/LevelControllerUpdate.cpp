// LevelController: the frame step — wait for motion, fall and refill, turn processing when the
// board is at rest, the end-of-move checks, and the move on to the next board. The order of the
// steps is the rule; each "stop" leaves the rest for a later frame.

#include "play/LevelController.h"

#include <string>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/obstacles/ObstacleLogic.h"
#include "board/pieces/BoxSprite.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scheduler.h"
#include "engine/base/Assert.h"
#include "play/GamePlayLayer.h"
#include "quillCore/Math.h"

namespace {
// Motion states that make the update wait; 4 (walking a fill path) lets falling go on.
bool isBlockingState(int state) { return state == 1 || state == 2 || state == 3 || state == 5; }

// The landing sounds by the number drawn for them (1-5): named once, not written out again with
// every landing.
const std::string& landingSound(int number) {
    static const std::string kNames[6] = {"",
                                          "sounds/sound_gems_fall1.mp3",
                                          "sounds/sound_gems_fall2.mp3",
                                          "sounds/sound_gems_fall3.mp3",
                                          "sounds/sound_gems_fall4.mp3",
                                          "sounds/sound_gems_fall5.mp3"};
    ENGINE_ASSERT(number >= 1 && number <= 5, "a landing sound number outside 1-5");
    return kNames[number >= 1 && number <= 5 ? number : 1];
}

const std::string kTreasureLandingSound = "sounds/sound_treasure_fall.mp3";
const std::string kShuffleSound = "sounds/sound_shuffle.mp3";

} // namespace

void LevelController::update(float dt) {
    isSettled = true;
    idleTime += dt;
    Board* board = getCurrentBoard();
    if (!board || board->isBusy) {
        isSettled = false;
        return;
    }
    // Neither the fill passes that set nothing moving nor a landing bounce change a motion state,
    // so the state read here still holds at the rest test below.
    const int state = board->getBoardState();
    if (isBlockingState(state)) {
        isSettled = false;
        return;
    }

    // The fill passes and the landings read nothing but the boards' pieces, cells and motion
    // states, all of which move the boards' versions: after a round that set nothing moving and
    // left every version as it was, the same round would do nothing again until one moves.
    if (!isDelaying && !(_quietFillValid && levelVersion() == _quietFillVersion)) {
        const bool moved = fillBoard();
        const int landed = fillReady();
        if (landed == 1) {
            playSound(landingSound(Math::random(1, 6)));
        } else if (landed == 2) {
            playSound(kTreasureLandingSound);
        }
        if (landed) idleTime = 0.f;
        // A round ends on a pass that set nothing moving, and the landings after it change no
        // version: the next frame's round, on the same versions, would find nothing either. So
        // the round after one that moved pieces is not run again unless a version moves, which
        // leaves the frames of a fall quiet between the walks' steps. (A pass that moves nothing
        // draws nothing: an entrance draws only for a piece it then sets moving.)
        if (_fillEndedQuiet) {
            _quietFillVersion = levelVersion();
            _quietFillValid = true;
        } else {
            _quietFillValid = false;
        }
        if (moved) {
            isSettled = false;
            return;
        }
    }

    if (state != 0) {
        isSettled = false;
        return;
    }
    // A board whose version is that of the last line search that found nothing (same pieces,
    // cells, motion and layers) has nothing to find again, and its dead-board answer stands: both
    // are only asked again once something changed. That keeps a settled frame cheap.
    const unsigned long version = board->getVersion();
    const bool unchanged = _restPrintValid && _restBoard == board && version == _restPrint;
    if (!unchanged) {
        if (board->processBoard()) {
            _restPrintValid = false;
            isSettled = false;
            delay(0.4f);
            pieceScore += 5;
            idleTime = 0.f;
            return;
        }
        _restPrint = version;
        _restBoard = board;
        _restPrintValid = true;
        _restNoMatchKnown = false;
    }
    if (isDelaying) {
        isSettled = false;
        return;
    }

    // At rest.
    if (comboCount > 2) {
        if (playLayer) playLayer->playComboAnimation(comboCount);
    } else {
        comboCount = 0;
    }

    // Here the board state is 0 (checked above; an empty processBoard moves nothing).
    if (levelOver) {
        if (afterWinStarted && !winProcessed) {
            if (playLayer) playLayer->processSuperTime();
        } else if (winProcessed) {
            setBoardTouchEnable(false);
            unscheduleUpdate();
            if (playLayer) playLayer->showWinLayer();
        }
        return;
    }

    // A board of two or fewer real cells is only a passage: no goals, moves or shuffles on it.
    if (board->isPlayable) {
        if (isGoalAttainment()) {
            if (playLayer) playLayer->showWin();
        } else if (!hasMoveCount()) {
            if (playLayer) playLayer->showMoreForm();
        }
        if (!_restNoMatchKnown) {
            _restNoMatch = board->isNoMatch();
            _restNoMatchKnown = true;
        }
        // A level that this rest has just ended (won, or the more-moves offer open) is not
        // reshuffled: the rest frames that follow stop early at levelOver, so the move's obstacle
        // step below would never run and its move-made flag would stay set. addMoves reopens play,
        // and the next rest reshuffles then.
        if (_restNoMatch && !levelOver) {
            _restPrintValid = false;
            board->processNoMatch();
            playSound(kShuffleSound);
            return;
        }
        ObstacleLogic::doSpecilBoxSpriteLogic(*board);
        if (idleTime > 10.f) {
            idleTime = 0.f;
            board->showHint();
        }
    }

    moveToNextBoard(board);
}

// The early returns of update() that change nothing but isSettled and idleTime: the board busy or
// blocked, or the fill with nothing new to look at (or held by the post-cascade pause) while the
// board moves or pauses. Each reads only what moves the boards' versions or what a call-back or
// timer sets, so in a stretch where nothing else happens the answer holds for every frame.
bool LevelController::nextUpdateIsQuiet() {
    Board* board = getCurrentBoard();
    if (!board || board->isBusy) return true;
    const int state = board->getBoardState();
    if (isBlockingState(state)) return true;
    if (!isDelaying && !(_quietFillValid && levelVersion() == _quietFillVersion)) return false;
    if (state != 0) return true;
    const bool unchanged = _restPrintValid && _restBoard == board && board->getVersion() == _restPrint;
    return unchanged && isDelaying;
}

void LevelController::skipQuietUpdates(float dt, int frames) {
    for (int i = 0; i < frames; ++i) idleTime += dt;
    isSettled = false;
}

unsigned long LevelController::levelVersion() const {
    // Versions only grow, so their sum stands still exactly when every one does.
    unsigned long sum = 0;
    for (const auto& board : level->boards)
        if (board) sum += board->getVersion();
    return sum;
}

void LevelController::moveToNextBoard(Board* current) {
    // Whether a next board is there first: the goal search over the cells only asks, and on the
    // last (or only) board it would ask at every rest for nothing.
    const int nextId = currentBoardId + 1;
    if (nextId >= Level::kMaxBoards) return;
    const int nextSlot = level->getSlotOfBoardId(nextId);
    Board* next = level->getBoard(nextSlot);
    if (!next) return;
    if (!current->isNoTarget()) return;
    // Leftover covers and blocks go one per settled frame before the view moves on.
    if (current->processNoTarget()) return;

    currentBoardId = nextId;
    currentSlot = nextSlot;
    next->isBusy = true;
    engine::RefPtr<Board> previous(current);
    engine::RefPtr<Board> incoming(next);
    boardsNode->runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { clearAllBoardsBGCoverImage(); }),
        engine::MoveTo::create(1.2f, engine::Vec2(viewX(nextSlot), viewY(nextSlot))),
        engine::CallFunc::create([previous, incoming] {
            incoming->isBusy = false;
            incoming->drawBGCoverImage();
            previous->touchEnabled = false;
            incoming->touchEnabled = true;
        })));
}
