/*
 * A level control for board tests that records what it is told, such as scores, acquired pieces
 * and tasks, and answers from values the test sets. Its options choose the behaviour: countGoals
 * makes goals advance by themselves instead of through flags, keepTurnState keeps score, combo and
 * move counts here instead of in LevelControl, and panel decides which nodes the battle form
 * offers.
 */
#include "support/FakeLevelControl.h"

#include <algorithm>

#include "board/pieces/CandyAndTargetID.h"
#include "engine/Node.h"

namespace lftest {

FakeLevelControl::FakeLevelControl(const Options& options) : options(options) {
    // With no panel the form stays null, so getBattleForm returns null even when formOpen is set.
    if (options.panel == Panel::None) return;
    form = engine::Node::create();
    if (options.panel == Panel::ScoreLabel) {
        engine::Node* label = engine::Node::create();
        label->setName("tb7");
        label->setPosition(600.f, 1200.f);
        form->addChild(label);
    }
}

FakeLevelControl::~FakeLevelControl() = default;

void FakeLevelControl::addScore(int points) { scores.push_back(points); }

int FakeLevelControl::totalScore() const {
    int sum = 0;
    for (int s : scores) sum += s;
    return sum;
}

void FakeLevelControl::onCandyAcquired(CandyAndTargetID kind) {
    // Recorded before the option is looked at, so the list fills up even when goals are not
    // counted.
    acquired.push_back(kind);
    if (!options.countGoals) return;
    // A goal advances on its exact kind; one with an id up to 6 also takes any kind whose colorOf
    // is that id. Goal 3 thus counts every kind of colour 3. Progress stops at required, and one
    // piece can advance several goals.
    for (FakeGoal& g : goals)
        if (g.progress < g.required && (g.id == kind || (g.id <= 6 && CandyKind::colorOf(kind) == g.id))) ++g.progress;
}

bool FakeLevelControl::isGoalAttainment() {
    if (!options.countGoals) return allReached;
    for (const FakeGoal& g : goals)
        if (g.progress < g.required) return false;
    // An empty goal list counts as not attained, so a test without goals does not win at once.
    return !goals.empty();
}

int FakeLevelControl::getTargetCount() { return static_cast<int>(goals.size()); }
// at() throws on an index outside the list; a negative one turns into a huge size_t and throws
// too.
int FakeLevelControl::getTargetId(int index) { return goals.at(static_cast<size_t>(index)).id; }

bool FakeLevelControl::isTargetComplete(int index) {
    const FakeGoal& g = goals.at(static_cast<size_t>(index));
    return options.countGoals ? g.progress >= g.required : g.complete;
}

engine::Node* FakeLevelControl::getBattleForm() { return formOpen ? form.get() : nullptr; }

engine::Node* FakeLevelControl::getTargetItemImage(int index) {
    if (options.panel != Panel::GoalIcons) return nullptr;
    // Icons are made on demand up to the index and then kept, so asking again returns the same
    // node. Asking for index 2 first creates three, at x 100, 180 and 260.
    while (static_cast<int>(icons.size()) <= index) {
        engine::Node* icon = engine::Node::create();
        icon->setPosition(100.f + 80.f * static_cast<float>(icons.size()), 1100.f);
        form->addChild(icon);
        icons.emplace_back(icon);
    }
    return icons[static_cast<size_t>(index)].get();
}

void FakeLevelControl::updateTargetInfo() { ++targetRefreshes; }
void FakeLevelControl::checkTask1ByItem(CandyAndTargetID kind) { tasks.push_back(kind); }
bool FakeLevelControl::isLevelOver() { return levelOver; }
// Adds up the amounts, while the refresh, move and level-played counters count calls.
void FakeLevelControl::addMoves(int moves) { movesAdded += moves; }

void FakeLevelControl::lowerTarget(CandyAndTargetID kind) {
    if (!options.countGoals) return LevelControl::lowerTarget(kind);
    // Matches the exact id only, without the colour rule of onCandyAcquired. Capping first makes
    // sure a reached goal opens again: progress 7 of 5 becomes 4.
    for (FakeGoal& g : goals)
        if (g.id == kind) g.progress = std::min(g.progress, g.required) - 1;
}

int FakeLevelControl::getPieceScore() {
    return options.keepTurnState ? pieceScore : LevelControl::getPieceScore();
}

void FakeLevelControl::setPieceScore(int points) {
    if (options.keepTurnState) pieceScore = points;
    else LevelControl::setPieceScore(points);
}

void FakeLevelControl::addCombo() {
    if (options.keepTurnState) ++comboCount;
    else LevelControl::addCombo();
}

void FakeLevelControl::reduceCombo() {
    if (options.keepTurnState) --comboCount;
    else LevelControl::reduceCombo();
}

int FakeLevelControl::getComboCount() {
    return options.keepTurnState ? comboCount : LevelControl::getComboCount();
}

bool FakeLevelControl::isAfterWinStarted() {
    return options.keepTurnState ? afterWinStarted : LevelControl::isAfterWinStarted();
}

void FakeLevelControl::reduceMoveCount() {
    // Counts upwards: this is the number of moves used, not the number left.
    if (options.keepTurnState) ++movesCounted;
    else LevelControl::reduceMoveCount();
}

void FakeLevelControl::onLevelPlayed() {
    if (options.keepTurnState) ++levelPlayed;
    else LevelControl::onLevelPlayed();
}

} // namespace lftest
