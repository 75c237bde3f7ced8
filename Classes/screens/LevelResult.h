// LevelResult: what the result forms read of the attempt that just ended, from the play layer's
// controller, and the goal summary they draw. One place, so the win, lose and out-of-moves
// forms agree on what "the score" and "the stars" of a play are.
// Depends on: GamePlayLayer, LevelController, LevelTarget, Level, PieceArt.
#pragma once

#include <string>

class LevelController;

namespace qc {
class UIBase;
}

namespace LevelResult {

LevelController* controller();
int score();
// The stars the score bar reported; a play screen without its score bar reports none, and then
// the level's star marks the score reached count instead (a won level earns at least one), so
// that a win always moves the chapters on.
int stars();
// The goals as pictures with their counts ("%d/%d" for the score goal, what is left otherwise,
// a tick for a reached one), side by side in `holder`, `spread` units apart when there are two.
void showGoals(qc::UIBase* holder, float spread, float scale);
// The picture of a goal kind (file or sprite frame), or "" for a kind without one.
std::string goalPicture(int kind, bool* isFrame);

} // namespace LevelResult
