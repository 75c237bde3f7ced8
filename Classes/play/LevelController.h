// LevelController: runs one level. Loads the level file, owns the Level (and with it the boards),
// keeps score, moves, goals and the combo count, starts play with a pan of the view over the
// boards and drives the board every frame: falling and refill, turn processing when the board is
// at rest, then the end-of-move rules (win, out of moves, dead board, obstacle step, idle hint)
// and the move on to the next board of a multi-board level.
//
// The frame update is the only place that changes the board between the timed sequences; its
// order (busy, motion, fill, turn processing, pause, end-of-move checks, next board) is the rule.
//
// Files: LevelController.cpp (life, score, goals, moves), LevelControllerStart.cpp (start pan,
// drawing, opening fill), LevelControllerFill.cpp (which piece moves where), LevelControllerUpdate.cpp
// (the frame step and the next board).
//
// Depends on: Level, Board, CellInfo, BoxSprite (board/), LevelManager (progress/), the engine's
// scheduler and actions, GamePlayLayer (told about every outcome), LevelControl (pieces reach it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/grid/BoardTypes.h"
#include "board/grid/LevelControl.h"
#include "board/grid/PathPos.h"
#include "engine/base/RefPtr.h"
#include "play/LevelTarget.h"
#include "progress/GamePropsType.h"

class Board;
class BoxSprite;
class CellInfo;
class GamePlayLayer;
class InteractionController;
class Level;
namespace engine {
class Node;
}
namespace Math {
class Rand48Run;
}

class LevelController : public LevelControl {
public:
    // The opening fill of all boards together gives up after this many attempts with a line
    // (default kDefaultOpeningFillAttempts: well under a second of draws; even three equal colours
    // on a full board start well within it, while two never do and are refused in that time).
    static constexpr long kDefaultOpeningFillAttempts = 1500000;
    static long kMaxOpeningFillAttempts;
    static void setOpeningFillAttemptLimit(long attempts); // test hook; <= 0 restores the default

    // Loads "export/level_<n>.bin" through the level progress. isLoaded() tells whether it worked;
    // a controller without a level does nothing.
    LevelController(int levelNumber, GamePlayLayer* playLayer);
    // A level already read (tools, tests); the controller takes it over. Null gives an unloaded one.
    LevelController(Level* level, GamePlayLayer* playLayer);
    ~LevelController() override;
    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;

    bool isLoaded() const { return level != nullptr; }
    // The level stays the caller's: the controller plays it but does not delete it at its end (a
    // tool laying many positions on one level). The boards leave the view and this controller at
    // its end as usual.
    void leaveLevelToCaller() { _levelIsCallers = true; }

    // Starts play: boards drawn and filled, the pan over the boards, then touch and the frame
    // update. False when the level cannot start (not loaded, or an opening fill found no board
    // without a line within its attempts); getStartFailure says why and nothing is scheduled.
    bool startLevel();
    // The same start, but the boards stay exactly as the level file lays them out (no opening
    // fill, lines included): tools that replay a given position.
    bool startLevelAsLaidOut();
    const std::string& getStartFailure() const { return _startFailure; }
    // The start-up pan has finished and the frame update runs.
    bool isStarted() const { return _updateScheduled; }

    void update(float dt);
    // Headless frame skipping (engine::QuietUpdate): whether the next update would only count
    // idle time and find the board not settled, and that many such updates at once.
    bool nextUpdateIsQuiet();
    void skipQuietUpdates(float dt, int frames);

    // --- score, goals, moves ---
    void addScore(int points) override;
    void onCandyAcquired(CandyAndTargetID id) override;
    void creditTarget(int index, CandyAndTargetID id) override;
    bool isGoalAttainment() override;
    bool hasMoveCount() const { return movesLeft > 0; }
    void reduceMoveCount() override;
    void addMoves(int n) override;
    void buyMoreMoves() { addMoves(5); }
    void addCombo() override { ++comboCount; }
    void reduceCombo() override { --comboCount; }
    // Collected share of all goals, 0-1. A level without goals has nothing to collect: 1.
    float getTargetCountPersent() const;

    // --- boards ---
    Board* getCurrentBoard() const;
    bool isHaveCandyRunning();
    void setBoardTouchEnable(bool enable);
    void clearAllBoardsBGCoverImage();
    void drawBoards();
    // A post-cascade pause: isDelaying for `seconds`.
    void delay(float seconds);

    // --- falling and refill ---
    bool c1CanToC2(CellInfo* from, CellInfo* to);
    bool isNormalHole(CellInfo* cell);
    bool isBlockHole(CellInfo* cell);
    BoxSprite* getCanFillCandy(int slot, int row, int column);
    bool fillBoard();
    int fillReady();
    bool checkBoard();
    void fillRandBoard(int boardId);

    // --- LevelControl ---
    int getTargetCount() override { return static_cast<int>(targets.size()); }
    int getTargetId(int index) override;
    bool isTargetComplete(int index) override;
    engine::Node* getBattleForm() override;
    engine::Node* getTargetItemImage(int index) override;
    void updateTargetInfo() override;
    void checkTask1ByItem(CandyAndTargetID kind) override;
    bool isLevelOver() override { return levelOver; }
    int getPieceScore() override { return pieceScore; }
    void setPieceScore(int points) override { pieceScore = points; }
    int getComboCount() override { return comboCount; }
    bool isAfterWinStarted() override { return afterWinStarted; }
    void onLevelPlayed() override;
    void lowerTarget(CandyAndTargetID kind) override;

    // The view position that shows the board in `slot`.
    static float viewX(int slot) { return -static_cast<float>(slot % 3) * 684.f; }
    static float viewY(int slot) { return -static_cast<float>(slot / 3) * 684.f; }

    // --- state (the play screen and the board rules read and set these) ---
    bool isSettled = false;   // true after an update that reached the end-of-move checks
    Level* level = nullptr;   // owned
    int currentSlot = 0;      // slot of the board in play
    int currentBoardId = 0;
    int starsEarned = 0;      // 0-3, set by the score bar
    int score = 0;
    int pieceScore = 0;       // points the next cleared piece is worth
    int movesLeft = 0;
    int comboCount = 0;       // groups cleared since the last move
    float idleTime = 0.f;     // seconds since the last swap, landing or cascade
    bool afterWinStarted = false;
    bool winProcessed = false;
    bool levelOver = false;   // won, or out of moves while the offer is open
    engine::RefPtr<engine::Node> boardsNode; // all boards; panning it moves the view
    bool lowMovesWarningPending = true;
    bool isDelaying = false;  // a post-cascade pause runs
    std::vector<LevelTarget> targets; // level-file order
    GamePlayLayer* playLayer = nullptr;
    InteractionController* interactionController = nullptr; // owned; made by startLevel
    GamePropsType interactionMode = PropNone;
    std::vector<engine::RefPtr<BoxSprite>> openingPieces; // opening fill of the board in hand
    long openingFillAttempts = 0; // fills the opening fill tried, all boards together

private:
    void setUp(Level* loaded);
    bool fillOneDrawEach(const Level& lv, Math::Rand48Run& draws, const std::array<int, BoardGrid::kCellCount>& fixedColour,
                         const std::array<bool, BoardGrid::kCellCount>& cellMatches, const std::vector<int>& emptyCells,
                         long* attemptsLeft, std::array<int, BoardGrid::kCellCount>* drawn);
    bool start(bool openingFill);
    bool fillPass();
    BoxSprite* takeFromSide(Board* board, int dir, int row, int col);
    void moveToNextBoard(Board* current);
    void unscheduleUpdate();
    void playSound(const std::string& file);

    bool _updateScheduled = false;
    bool _levelIsCallers = false;
    // The sum of the level's board versions.
    unsigned long levelVersion() const;
    // The level as the last fill round left it when another round would set nothing moving (see
    // update).
    unsigned long _quietFillVersion = 0;
    bool _quietFillValid = false;
    // Whether the last fillBoard ended on a pass that set nothing moving (not on its pass limit).
    bool _fillEndedQuiet = false;
    // The board as the last empty line search left it (see update): its version and whether it is
    // dead.
    unsigned long _restPrint = 0;
    const Board* _restBoard = nullptr;
    bool _restPrintValid = false;
    bool _restNoMatchKnown = false;
    bool _restNoMatch = false;
    std::string _startFailure;
};
