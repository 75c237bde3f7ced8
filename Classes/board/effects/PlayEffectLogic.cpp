/*
 * Plays the sounds and visuals of board events as short-lived nodes hung under the board or its
 * effect layer. An event helper looks up a row in the effect or combo run data, picks the node and
 * cell centre, and hands both to one of the show functions, which build the player, start it and
 * arrange its removal. Missing data mostly ends in a null return rather than an error, but a
 * skeletal effect that cannot be built is replaced by a timed stub, so its call-backs still
 * arrive. The state shared between calls is the board's bgFlags, which flashCell sets and the
 * flash's own action clears.
 */
#include "board/effects/PlayEffectLogic.h"

#include "board/grid/Board.h"
#include "board/grid/BoardTypes.h"
#include "board/grid/CellInfo.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Sprite.h"
#include "engine/base/RefPtr.h"
#include "progress/rundata/RDComboData.h"
#include "progress/rundata/RDEffectData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/Math.h"
#include "quillCore/ParticleGroup.h"
#include "quillCore/SkeletonPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace PlayEffectLogic {

namespace {

constexpr const char* kFlashPicture = "img/tx.png";
// Flashes are children of the board itself, so this orders them against the board's other
// children, for example below the recolour animation at 10.
constexpr int kFlashZOrder = 5;
constexpr float kFlashStep = 0.2f; // seconds per cell of distance

// Null when the run data is absent, so the three lookups below each test it and fall back to an
// empty result.
const quill::Effect* effectOf(int row) {
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDEffectData>(quill::RunDataManager::Index_Effect);
    return data ? data->getEffectByType(row) : nullptr;
}

// Returned by value: a caller may alter its entry, as playBombPairCharge does, without touching
// the table.
quill::NewEffect newEffectOf(int group, int i) {
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDEffectData>(quill::RunDataManager::Index_Effect);
    return data ? data->getNewEffectByType(group, i) : quill::NewEffect();
}

qc::AnimationID effectAnimation(int row) {
    const quill::Effect* e = effectOf(row);
    return e ? e->ani : qc::AnimationID();
}

void playEffectSound(int row) {
    if (const quill::Effect* e = effectOf(row)) PieceArt::playSound(e->sound);
}

std::string effectParticle(int row) {
    const quill::Effect* e = effectOf(row);
    return e ? e->name : std::string();
}

// Falls back to the board when the effect layer does not exist, so the result is null only for a
// null board. The show functions accept a null node and do nothing, which is why playFiveLine and
// playBombPairBlast carry no board check of their own.
engine::Node* effectLayer(Board* board) {
    if (!board) return nullptr;
    engine::Node* layer = board->getLayer(Board::ZORDER_EFFECT);
    return layer ? layer : board;
}

engine::Vec2 centre(int row, int col) { return BoxSprite::cellCenter(row, col); }

// A table-26 entry played as a skeletal effect: parts are skeleton, animation, bone, particle.
engine::Node* showNewEffect(Board* board, int row, int col, const quill::NewEffect& effect, const Callback& onComplete) {
    return showSpineEffectWithParticle(effectLayer(board), effect.parts[0], effect.parts[1], effect.parts[2],
                                       effect.parts[3], centre(row, col), kEffectZOrder, onComplete, nullptr);
}

// Stands in for a skeletal effect that has no data: the same call-backs, in the same order.
engine::Node* missingEffect(engine::Node* node, const engine::Vec2& position, int zOrder, const Callback& onComplete,
                            const Callback& onEnd) {
    engine::Node* stub = engine::Node::create();
    stub->setName("skeleton_missing");
    stub->setPosition(position);
    node->addChild(stub, zOrder);
    // Copied because the references may be gone by the time the delayed action runs; the lambda
    // keeps its own copies.
    Callback complete = onComplete, end = onEnd;
    stub->runAction(engine::Sequence::create(engine::DelayTime::create(kMissingEffectLength),
                                             engine::CallFunc::create([complete, end] {
                                                 // Both call-backs run before RemoveSelf, so the stub
                                                 // is still attached while they execute.
                                                 if (complete) complete();
                                                 if (end) end();
                                             }),
                                             engine::RemoveSelf::create()));
    return stub;
}

// Starts one cell's fading flash, skipping cells that are absent, not movable or already flashing.
// Nothing is drawn while PieceArt::isWatched is false.
void flashCell(Board* board, int r, int c, float duration) {
    const CellInfo* cell = board->getCellInfo(r, c);
    // The flag only keeps a second flash off the cell while one shows.
    if (!cell || !cell->isMovable() || board->bgFlags[r][c] || !PieceArt::isWatched()) return;
    engine::Sprite* flash = engine::Sprite::create(kFlashPicture);
    if (!flash) return;
    // Set only once the sprite exists. The flash's action is what clears the flag here, so setting
    // it before a failed create would block later flashes on this cell.
    board->bgFlags[r][c] = true;
    flash->setName("bg_flash");
    flash->setScale(BoardGrid::kCellScale);
    flash->setPosition(centre(r, c));
    board->addChild(flash, kFlashZOrder);
    // The flag is cleared through the flash's parent: it is the board for as long as the flash
    // exists, and a board that goes first takes its flashes with it.
    flash->runAction(engine::Sequence::create(engine::FadeOut::create(duration),
                                              engine::CallFuncN::create([r, c](engine::Node* n) {
                                                  // Must come before RemoveSelf in the sequence: once
                                                  // the flash is detached, getParent no longer leads
                                                  // to the board and the flag would stay set.
                                                  if (auto* owner = dynamic_cast<Board*>(n->getParent()))
                                                      owner->bgFlags[r][c] = false;
                                              }),
                                              engine::RemoveSelf::create()));
}

} // namespace

engine::Node* showAnimatonEffect(engine::Node* node, const qc::AnimationID& id, const engine::Vec2& position,
                                 int zOrder, bool loop) {
    if (!node) return nullptr;
    qc::AnimationPlayer* player = qc::AnimationPlayer::create(id);
    if (!player) return nullptr;
    player->setPosition(position);
    node->addChild(player, zOrder);
    if (loop)
        player->playLoop();
    else
        player->playOnce([player] { player->removeFromParent(); });
    return player;
}

engine::Node* showAnimatonEffectWithParticle(engine::Node* node, const qc::AnimationID& id,
                                             const engine::Vec2& position, int zOrder, const Callback& callback,
                                             const std::string& particle) {
    if (!node) return nullptr;
    qc::AnimationPlayer* player = qc::AnimationPlayer::create(id);
    if (player) {
        player->setPosition(position);
        node->addChild(player, zOrder);
        Callback done = callback;
        // The caller's call-back runs first, while the player is still on its node. If no player
        // could be created, the call-back does not run at all.
        player->playOnce([player, done] {
            if (done) done();
            player->removeFromParent();
        });
    }
    // Independent of the player: the particle is shown even when the animation is missing, and the
    // function then still answers null.
    if (!particle.empty()) showParticleEffect(node, particle, position, zOrder);
    return player;
}

engine::Node* showSpineEffectWithParticle(engine::Node* node, const std::string& skeletonFile,
                                          const std::string& animation, const std::string& bone,
                                          const std::string& particle, const engine::Vec2& position, int zOrder,
                                          const Callback& onComplete, const Callback& onEnd) {
    // A null node returns before the stub is considered, so neither call-back runs in that case.
    if (!node) return nullptr;
    qc::SkeletonPlayer* skeleton = qc::SkeletonPlayer::createWithName(skeletonFile);
    if (!skeleton || !skeleton->hasAnimation(animation)) return missingEffect(node, position, zOrder, onComplete, onEnd);
    skeleton->setPosition(position);
    node->addChild(skeleton, zOrder);
    // The particle group is created only after the bone is found, so no group is left without a
    // parent.
    if (engine::Node* boneNode = bone.empty() ? nullptr : skeleton->findBone(bone))
        if (qc::ParticleGroup* group = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName(particle))
            boneNode->addChild(group);
    // Both listeners are in place before setAnimation starts the playback they report on.
    skeleton->setCompleteListener(onComplete);
    Callback end = onEnd;
    skeleton->setEndListener([skeleton, end] {
        if (end) end();
        skeleton->removeFromParent();
    });
    skeleton->setAnimation(animation, false);
    return skeleton;
}

engine::Node* showFiveLineEffect(engine::Node* node, const qc::AnimationID& id, const engine::Vec2& start,
                                 const engine::Vec2& end) {
    if (!node) return nullptr;
    qc::AnimationPlayer* line = qc::AnimationPlayer::create(id);
    if (!line) return nullptr;
    // Anchored at its left edge so that stretching keeps it starting at the five.
    line->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    line->setPosition(start);
    const float width = line->getContentSize().width;
    const float distance = std::hypot(end.x - start.x, end.y - start.y);
    // The scale is the ratio of distance to picture width: from (0, 0) to (30, 40) the distance is
    // 50, so a width of 200 gives 0.25. A zero width keeps the default scale and avoids dividing
    // by zero.
    if (width > 0.f) line->setScaleX(distance / width);
    // The sign is flipped between getAngle and setRotation; without it the line would turn the
    // opposite way.
    line->setRotation(-Math::getAngle(start, end));
    node->addChild(line, kEffectZOrder);
    line->playOnce([line] { line->removeFromParent(); });
    return line;
}

engine::Node* showParticleEffect(engine::Node* node, const std::string& particle, const engine::Vec2& position,
                                 int zOrder) {
    if (!node) return nullptr;
    qc::ParticleGroup* group = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName(particle);
    if (!group) return nullptr;
    group->setPosition(position);
    node->addChild(group, zOrder);
    return group;
}

float backgroundFlashDuration(LogicType type, int row, int col, int r, int c) {
    const int dr = std::abs(row - r), dc = std::abs(col - c);
    switch (type) {
    case LogicType_Horizontal: return static_cast<float>(dc + 2) * kFlashStep;
    case LogicType_Vertical: return static_cast<float>(dr + 2) * kFlashStep;
    case LogicType_Bomb: return static_cast<float>(dr + dc + 2) * kFlashStep;
    case LogicType_FivePair: return static_cast<float>(dr + dc + 1) * kFlashStep;
    }
    return 0.f;
}

void showBackgroundEffect(Board* board, int row, int col, LogicType type, int radius,
                          const std::vector<BackgroundPos>& list) {
    (void)list;
    if (!board) return;
    using BoardGrid::kCols;
    using BoardGrid::kRows;
    // Starts as the whole board; each type narrows the inclusive bounds it needs, and the five
    // pair leaves them alone.
    int r0 = 0, r1 = kRows - 1, c0 = 0, c1 = kCols - 1;
    switch (type) {
    case LogicType_Horizontal: r0 = r1 = row; break;
    case LogicType_Vertical: c0 = c1 = col; break;
    case LogicType_Bomb:
        // Clamped to the board: a bomb at (0, 0) with radius 1 starts at row 0 and column 0
        // instead of -1. The line cases are not clamped and rely on the inBoard test in the loop.
        r0 = std::max(0, row - radius), r1 = std::min(kRows - 1, row + radius);
        c0 = std::max(0, col - radius), c1 = std::min(kCols - 1, col + radius);
        break;
    case LogicType_FivePair: break;
    default: return;
    }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (Board::inBoard(r, c)) flashCell(board, r, c, backgroundFlashDuration(type, row, col, r, c));
}

// The result is the offset from the first kind of the matching family, so VERTICAL_1, HORIZONTAL_1
// and BOMB_1 all give 0. It serves as the colorIndex of the line and bomb helpers below.
int checkEffectColor(int kind) {
    if (CandyKind::isVertical(kind)) return kind - VERTICAL_1;
    if (CandyKind::isHorizontal(kind)) return kind - HORIZONTAL_1;
    if (CandyKind::isBomb(kind)) return kind - BOMB_1;
    return -1;
}

int checkEffectColor(BoxSprite* piece) { return piece ? checkEffectColor(static_cast<int>(piece->kind)) : -1; }

void playSpecialMade(BoxSprite* creationPiece, CandyAndTargetID special) {
    // The sound does not depend on the creation piece, so it plays even when that piece is null.
    PieceArt::playSound(PieceArt::deathSound(PieceArt::elementOf(special)));
    if (creationPiece) creationPiece->showChangeEffect(special);
}

void playFiveStart(Board* board, int row, int col, const Callback& onComplete) {
    if (!board) return;
    playEffectSound(6);
    showSpineEffectWithParticle(effectLayer(board), "new_effects", "5xiao", "lizi", "zzz_lizi", centre(row, col),
                                kEffectZOrder, onComplete, nullptr);
    // A separate group on the effect layer, not tied to the skeleton: it appears even if the
    // skeleton is replaced by the stub.
    showParticleEffect(effectLayer(board), effectParticle(1), centre(row, col), kEffectZOrder);
}

void playFiveLine(Board* board, int fromRow, int fromCol, int toRow, int toCol) {
    showFiveLineEffect(effectLayer(board), effectAnimation(1), centre(fromRow, fromCol), centre(toRow, toCol));
}

void playFiveTargetEffect(Board* board, int row, int col) {
    if (!board || board->getTop(row, col)) return;
    showAnimatonEffect(effectLayer(board), effectAnimation(2), centre(row, col), kEffectZOrder, false);
}

engine::Node* playLineEffect(Board* board, int row, int col, bool horizontal, int colorIndex) {
    if (!board) return nullptr;
    return showNewEffect(board, row, col, newEffectOf(horizontal ? 1 : 0, colorIndex), nullptr);
}

void playLinePair(Board* board, int row, int col, int horizontalColor, int verticalColor) {
    if (!board) return;
    showAnimatonEffect(effectLayer(board), effectAnimation(4), centre(row, col), kEffectZOrder, false);
    playLineEffect(board, row, col, true, horizontalColor);
    playLineEffect(board, row, col, false, verticalColor);
    playEffectSound(4);
}

void playLineAndBombCharge(Board* board, int row, int col, int colorIndex, const Callback& onChargeEnd) {
    if (!board) return;
    showNewEffect(board, row, col, newEffectOf(4, colorIndex), onChargeEnd);
    playEffectSound(0);
}

void playBombPairCharge(Board* board, int row, int col, int colorIndex, const Callback& onChargeEnd) {
    if (!board) return;
    // A private copy, so replacing its particle below leaves the table entry as it was. When
    // effect 3 has no particle name, the entry's own one stays.
    quill::NewEffect charge = newEffectOf(2, colorIndex);
    // The bomb pair carries effect 3's particle rather than the entry's own.
    const std::string particle = effectParticle(3);
    if (!particle.empty()) charge.parts[3] = particle;
    showNewEffect(board, row, col, charge, onChargeEnd);
    playEffectSound(3);
}

void playBombPairBlast(Board* board, int row, int col) {
    showAnimatonEffect(effectLayer(board), effectAnimation(3), centre(row, col), kEffectZOrder, false);
}

void playFivePair(Board* board, int row, int col, const Callback& onComplete) {
    if (!board) return;
    showNewEffect(board, row, col, newEffectOf(3, 1), onComplete);
    playEffectSound(5);
}

void playSpecialFlash(Board* board, int row, int col, LogicType type, int radius) {
    showBackgroundEffect(board, row, col, type, radius);
}

int comboIndexForCount(int count) {
    if (count < 3) return -1;
    // Counts above 7 share the last row: 5 gives 2, while 9 is cut to 7 and gives 4.
    return std::min(count, 7) - 3;
}

engine::Node* playCombo(engine::Node* node, int count, const engine::Vec2& position, int zOrder) {
    const int index = comboIndexForCount(count);
    if (!node || index < 0) return nullptr;
    auto* data = quill::RunDataManager::getInstance()->getRunData<quill::RDComboData>(quill::RunDataManager::Index_Combo);
    const quill::Combo* combo = data ? data->getComboByType(index) : nullptr;
    // Tested before the sound, so a count without a table row is silent as well as without a
    // banner.
    if (!combo) return nullptr;
    PieceArt::playSound(combo->sound);
    return showAnimatonEffect(node, combo->bannerAni, position, zOrder, false);
}

int changeColorBallAnimation(int colour) {
    // Indexed by colour - 1: colour 1 plays animation 4 and colour 6 plays animation 3. Colour 5
    // maps to 0, a valid number, so callers must test for a negative result and not for zero.
    static const int kNumbers[] = {4, 2, 5, 1, 0, 3};
    return (colour >= 1 && colour <= 6) ? kNumbers[colour - 1] : -1;
}

engine::Node* playChangeColorBall(Board* board, int row, int col, int colour) {
    const int number = changeColorBallAnimation(colour);
    if (!board || number < 0) return nullptr;
    qc::AnimationPlayer* player = qc::AnimationPlayer::create("huanseqiu", number);
    if (!player) return nullptr;
    player->setPosition(centre(row, col));
    // Added to the board directly rather than to the effect layer, so its order counts among the
    // board's own children.
    board->addChild(player, 10);
    player->playOnce([player] { player->removeFromParent(); });
    return player;
}

} // namespace PlayEffectLogic
