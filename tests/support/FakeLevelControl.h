// FakeLevelControl: the level as a board test needs it, without a level controller. It records
// what the board tells it (scores, acquisitions, daily-task reports, refreshes, added moves) and is
// set up for what the test looks at:
//   countGoals     acquisitions raise a goal's progress towards what it requires (a plain colour
//                  goal also takes the specials of its colour) and new ice or rock lowers it, so
//                  set-backs below zero and re-opened goals show; otherwise a goal is reached when
//                  the test says so (FakeGoal::complete) and the level when `allReached` is set.
//   keepTurnState  piece score (from 0), combos, after-win and the move counters are kept here as
//                  the level controller keeps them; otherwise the neutral defaults of LevelControl.
//   panel          the goal panel pieces fly to: none, a form holding the score label "tb7", or a
//                  form that hands out one icon per goal (made on first use, 80 units apart).
#pragma once

#include <vector>

#include "board/grid/LevelControl.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}

namespace lftest {

struct FakeGoal {
    // An open goal of one piece.
    FakeGoal(int id) : id(id) {}
    // A goal whose state the test sets (goals not counted).
    FakeGoal(int id, bool complete) : id(id), complete(complete) {}
    // A counted goal.
    FakeGoal(int id, int required, int progress) : id(id), required(required), progress(progress) {}

    int id = 0;
    int required = 1;
    int progress = 0;
    bool complete = false;
};

class FakeLevelControl : public LevelControl {
public:
    enum class Panel { None, ScoreLabel, GoalIcons };
    struct Options {
        bool countGoals = false;
        bool keepTurnState = false;
        Panel panel = Panel::None;
    };

    explicit FakeLevelControl(const Options& options);
    ~FakeLevelControl() override;

    void addScore(int points) override;
    void onCandyAcquired(CandyAndTargetID kind) override;
    bool isGoalAttainment() override;
    int getTargetCount() override;
    int getTargetId(int index) override;
    bool isTargetComplete(int index) override;
    engine::Node* getBattleForm() override;
    engine::Node* getTargetItemImage(int index) override;
    void updateTargetInfo() override;
    void checkTask1ByItem(CandyAndTargetID kind) override;
    bool isLevelOver() override;
    void addMoves(int moves) override;
    void lowerTarget(CandyAndTargetID kind) override;

    int getPieceScore() override;
    void setPieceScore(int points) override;
    void addCombo() override;
    void reduceCombo() override;
    int getComboCount() override;
    bool isAfterWinStarted() override;
    void reduceMoveCount() override;
    void onLevelPlayed() override;

    int totalScore() const;

    const Options options;
    std::vector<FakeGoal> goals;
    bool allReached = false;        // the level's answer while goals are not counted
    bool levelOver = false;
    bool formOpen = true;           // false: the panel is closed (getBattleForm answers null)
    engine::RefPtr<engine::Node> form; // the panel; null with Panel::None
    std::vector<engine::RefPtr<engine::Node>> icons;

    std::vector<int> scores;
    std::vector<int> acquired;
    std::vector<int> tasks;
    int targetRefreshes = 0;
    int movesAdded = 0;

    // Turn state (keepTurnState).
    int pieceScore = 0;
    int comboCount = 0;
    bool afterWinStarted = false;
    int movesCounted = 0;
    int levelPlayed = 0;
};

} // namespace lftest
