// PlayEffectLogic: the visual side of clearing on the board: frame animations, skeletal
// animations with attached particles, the five's lightning line, particle groups, and the flash
// that runs over the cell backgrounds when a line, bomb or five pair goes off. The second half
// holds one helper per event of the events-to-effects table, so that the board rules call one
// function per event and the choice of table entries lives here.
//
// Depends on: qc::AnimationPlayer, qc::SkeletonPlayer, qc::ExtendParticleDataManager, Math
// (getAngle), the effect, element and combo run data, Board and CellInfo (cells, background
// flags), PieceArt (sounds).
#pragma once

#include "board/pieces/CandyAndTargetID.h"
#include "engine/base/Types.h"
#include "quillCore/AnimationID.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class Board;
class BoxSprite;

namespace PlayEffectLogic {

// Which cells a background flash covers and how long each lasts.
enum LogicType : int {
    LogicType_Horizontal = 1, // horizontal line: the row
    LogicType_Vertical = 2,   // vertical line: the column
    LogicType_Bomb = 3,       // bomb: the square of its radius
    LogicType_FivePair = 4,   // two fives: the whole board
};

struct BackgroundPos {
    int row = 0;
    int col = 0;
};

using Callback = std::function<void()>;

// A skeletal effect whose skeleton or animation is missing still reports its end, this long
// after it was asked for, so that nothing waiting on it (a busy board) waits for ever.
constexpr float kMissingEffectLength = 0.5f; // seconds
// Drawing order of the board's effects on its effect layer.
constexpr int kEffectZOrder = 20;

// --- operations ---

// Plays the animation at the position on the node; looped it keeps playing, otherwise it plays
// once and removes itself. Answers the player, null for the empty reference or a null node.
engine::Node* showAnimatonEffect(engine::Node* node, const qc::AnimationID& id, const engine::Vec2& position,
                                 int zOrder, bool loop);
// Plays once; the callback runs when it ends, then the player removes itself. The named
// particle group (when the name is not empty) goes at the same position and order.
engine::Node* showAnimatonEffectWithParticle(engine::Node* node, const qc::AnimationID& id,
                                             const engine::Vec2& position, int zOrder, const Callback& callback,
                                             const std::string& particle);
// The skeleton at the position and order, the particle group on the named bone (when both
// exist), the named animation once; onComplete when it completes, onEnd installed as its end
// call-back; the skeleton removes itself after its end. A missing skeleton or animation still
// runs onComplete then onEnd, kMissingEffectLength later.
engine::Node* showSpineEffectWithParticle(engine::Node* node, const std::string& skeletonFile,
                                          const std::string& animation, const std::string& bone,
                                          const std::string& particle, const engine::Vec2& position, int zOrder,
                                          const Callback& onComplete, const Callback& onEnd);
// The animation once from `start`, stretched along its width to reach `end` and turned toward
// it, at drawing order 20; it removes itself when done.
engine::Node* showFiveLineEffect(engine::Node* node, const qc::AnimationID& id, const engine::Vec2& start,
                                 const engine::Vec2& end);
// The named particle group at the position and order; null when no group has the name.
engine::Node* showParticleEffect(engine::Node* node, const std::string& particle, const engine::Vec2& position,
                                 int zOrder);
// The cell flash. `list` is carried for the callers' sake and not read.
void showBackgroundEffect(Board* board, int row, int col, LogicType type, int radius,
                          const std::vector<BackgroundPos>& list = {});
// Seconds a flashed cell (r, c) fades for an effect of `type` at (row, col).
float backgroundFlashDuration(LogicType type, int row, int col, int r, int c);
// Colour index 0-5 of a line or bomb special, -1 otherwise.
int checkEffectColor(BoxSprite* piece);
int checkEffectColor(int kind);

// --- events to effects (the board rules call these) ---

// A special is made: its element's sound and the creation piece's change effect toward it.
void playSpecialMade(BoxSprite* creationPiece, CandyAndTargetID special);
// A five goes off at (row, col): sound of effect 6, "5xiao" of "new_effects" with "zzz_lizi" on
// its bone and the particle of effect 1. onComplete runs when the animation completes.
void playFiveStart(Board* board, int row, int col, const Callback& onComplete);
// The lightning line from the five to a target (effect 1's animation).
void playFiveLine(Board* board, int fromRow, int fromCol, int toRow, int toCol);
// Effect 2's animation on a target of the five, unless its cell has a cover.
void playFiveTargetEffect(Board* board, int row, int col);
// Two lines swapped: effect 4's animation at the cell, one horizontal- and one vertical-line
// skeletal effect in the given colour indices (0-5), sound of effect 4.
void playLinePair(Board* board, int row, int col, int horizontalColor, int verticalColor);
// One line's skeletal effect (table 26 group 1 horizontal, 0 vertical) in colour index 0-5.
engine::Node* playLineEffect(Board* board, int row, int col, bool horizontal, int colorIndex);
// Line and bomb swapped: the line piece's charge (group 4, its colour) with the sound of effect
// 0; onChargeEnd when the charge animation has completed.
void playLineAndBombCharge(Board* board, int row, int col, int colorIndex, const Callback& onChargeEnd);
// Two bombs swapped: the colour's bomb-pair charge (group 2) with the particle of effect 3 and
// its sound; onChargeEnd when it has completed.
void playBombPairCharge(Board* board, int row, int col, int colorIndex, const Callback& onChargeEnd);
// The 5 x 5 blast of the bomb pair: effect 3's animation at the cell.
void playBombPairBlast(Board* board, int row, int col);
// Two fives swapped: the five's second variant (group 3) with the sound of effect 5.
void playFivePair(Board* board, int row, int col, const Callback& onComplete);
// A line, bomb or five pair goes off: the flash of its type (radius for the bomb only).
void playSpecialFlash(Board* board, int row, int col, LogicType type, int radius = 1);
// Row of the combo table for a number of groups in one move: 3 -> 0 ... 7 or more -> 4; -1
// below 3.
int comboIndexForCount(int count);
// The combo banner and sound for `count` groups; nothing below 3. Answers the banner player.
engine::Node* playCombo(engine::Node* node, int count, const engine::Vec2& position, int zOrder);
// Animation number of "huanseqiu" for a colour-changing ball's new colour 1-6 (-1 otherwise).
int changeColorBallAnimation(int colour);
// The recolour animation at the cell centre on the board (z-order 10), removed when it ends.
engine::Node* playChangeColorBall(Board* board, int row, int col, int colour);

} // namespace PlayEffectLogic
