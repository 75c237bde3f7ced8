// LevelController: construction and teardown, score, goals, moves and the small board helpers.

#include "play/LevelController.h"

#include <algorithm>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"
#include "play/GamePlayLayer.h"
#include "play/InteractionController.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "quillCore/SingletonT.h"
#include "progress/NewGameData.h"

LevelController::LevelController(int levelNumber, GamePlayLayer* layer) : playLayer(layer) {
    Level* loaded = LevelManager::getInstance()->getLevel(levelNumber);
    if (!loaded) engine::logAt(engine::LogLevel::Warn, "LevelController: level %d cannot be loaded", levelNumber);
    setUp(loaded);
}

LevelController::LevelController(Level* loaded, GamePlayLayer* layer) : playLayer(layer) { setUp(loaded); }

void LevelController::setUp(Level* loaded) {
    level = loaded;
    if (!level) return;
    // The boards reach the level through this controller from now on (initBoard sets it again).
    for (int slot = 0; slot < Level::kMaxBoards; ++slot)
        if (Board* board = level->getBoard(slot)) board->setLevelControl(this);
    currentBoardId = 0;
    currentSlot = level->getStartSlot();
    movesLeft = level->moveCount;
    targets.reserve(level->targets.size());
    for (const auto& goal : level->targets) targets.emplace_back(goal.first, goal.second, &score);
}

LevelController::~LevelController() {
    // The director may already be going (engine teardown): never make a new one from here.
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unscheduleUpdate(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    _updateScheduled = false;
    // The modes hold pieces and the board listeners call into this controller: they go first.
    delete interactionController;
    interactionController = nullptr;
    // The boards' and pieces' running sequences call back into the board and the level; they stop
    // with the view before the level (and its boards) go.
    if (boardsNode) {
        boardsNode->stopAllActions();
        boardsNode->removeFromParentAndCleanup(true);
        boardsNode = nullptr;
    }
    openingPieces.clear();
    // Something may still hold a board (a goal flight on its way to the panel): from here on it
    // is a board outside a level.
    if (level)
        for (int slot = 0; slot < Level::kMaxBoards; ++slot)
            if (Board* board = level->getBoard(slot)) board->setLevelControl(nullptr);
    if (!_levelIsCallers) delete level;
    level = nullptr;
}

void LevelController::unscheduleUpdate() {
    if (!_updateScheduled) return;
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    _updateScheduled = false;
}

void LevelController::playSound(const std::string& file) { engine::AudioEngine::play2d(file); }

// --- score and goals ---

void LevelController::addScore(int points) {
    score += points;
    if (playLayer) playLayer->updateScoreUI();
}

void LevelController::onCandyAcquired(CandyAndTargetID id) {
    for (LevelTarget& target : targets)
        if (target.progress < target.required) target.accept(id);
}

void LevelController::creditTarget(int index, CandyAndTargetID id) {
    if (index < 0 || index >= static_cast<int>(targets.size())) return;
    LevelTarget& target = targets[static_cast<size_t>(index)];
    if (target.progress < target.required) target.accept(id);
}

bool LevelController::isGoalAttainment() {
    for (const LevelTarget& target : targets)
        if (!target.isComplete()) return false;
    return true;
}

int LevelController::getTargetId(int index) {
    if (index < 0 || index >= static_cast<int>(targets.size())) return -1;
    return targets[static_cast<size_t>(index)].targetId;
}

bool LevelController::isTargetComplete(int index) {
    if (index < 0 || index >= static_cast<int>(targets.size())) return true;
    return targets[static_cast<size_t>(index)].isComplete();
}

float LevelController::getTargetCountPersent() const {
    long collected = 0, required = 0;
    for (const LevelTarget& target : targets) {
        collected += target.progress < target.required ? target.progress : target.required;
        required += target.required;
    }
    // A level without goals (or with goals that ask for nothing) has nothing left to collect; the
    // plain ratio would divide by zero.
    if (required <= 0) return 1.f;
    return static_cast<float>(collected) / static_cast<float>(required);
}

engine::Node* LevelController::getBattleForm() { return playLayer ? playLayer->getBattleForm() : nullptr; }

engine::Node* LevelController::getTargetItemImage(int index) {
    return playLayer ? playLayer->getTargetItemImage(index) : nullptr;
}

void LevelController::updateTargetInfo() {
    if (playLayer) playLayer->updateTargetInfo();
}

void LevelController::checkTask1ByItem(CandyAndTargetID kind) {
    NewGameData::getInstance()->checkTask1ByKind(static_cast<int>(kind));
}

void LevelController::onLevelPlayed() { qc::SingletonT<LifeManager>::getInstance()->setLevelPlayed(true); }

// New ice or a new rock: progress := min(progress, required) - 1, so it may fall below 0 and a
// completed goal of that kind opens again.
void LevelController::lowerTarget(CandyAndTargetID kind) {
    for (LevelTarget& target : targets)
        if (target.targetId == kind) target.progress = std::min(target.progress, target.required) - 1;
}

// --- moves ---

void LevelController::reduceMoveCount() {
    if (movesLeft <= 0) return;
    // The warning comes with the move that leaves five; it is given once per level, so moves
    // bought afterwards do not bring it back.
    if (movesLeft == 6 && !levelOver && lowMovesWarningPending) {
        lowMovesWarningPending = false;
        static const std::string kWarningSound = "sounds/sound_battle5left.mp3";
        playSound(kWarningSound);
        if (playLayer) playLayer->showLowMovesWarning();
    }
    --movesLeft;
    if (playLayer) playLayer->updateMoveCountUI();
}

void LevelController::addMoves(int n) {
    levelOver = false;
    movesLeft += n;
    if (playLayer) playLayer->updateMoveCountUI();
    setBoardTouchEnable(true);
}

// --- boards ---

Board* LevelController::getCurrentBoard() const { return level ? level->getBoard(currentSlot) : nullptr; }

bool LevelController::isHaveCandyRunning() {
    Board* board = getCurrentBoard();
    return board && board->getBoardState() != 0;
}

void LevelController::setBoardTouchEnable(bool enable) {
    if (Board* board = getCurrentBoard()) board->touchEnabled = enable;
}

void LevelController::clearAllBoardsBGCoverImage() {
    if (!level) return;
    for (int slot = 0; slot < Level::kMaxBoards; ++slot)
        if (Board* board = level->getBoard(slot)) board->clearBGCoverImage();
}

void LevelController::delay(float seconds) {
    isDelaying = true;
    // Keyed on the controller, so the pause ends with it; a callback scheduled inside the frame
    // update first counts time in the next frame, as an action run on the scene would.
    engine::Director::getInstance()->getScheduler()->scheduleOnce([this](float) { isDelaying = false; }, this, seconds,
                                                                  "LevelController::delay");
}
