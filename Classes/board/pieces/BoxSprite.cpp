// BoxSprite: set-up from the element table, placing, walking, bouncing, bumping, effects and the
// shared destruction (score, goal credit, the goal flight, pending removal).

#include "board/pieces/BoxSprite.h"

#include <initializer_list>

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/grid/LevelControl.h"
#include "board/pieces/PieceArt.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/TextureCache.h"
#include "engine/base/RefPtr.h"
#include "quillCore/Math.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kWalkStepTime = 0.08f;   // seconds per cell of a path walk
constexpr float kWalkStartPause = 0.05f; // before the first walk after a landing
constexpr float kGoalPictureScale = 0.608f;

engine::Vec2 toNodeSpace(engine::Node* from, const engine::Vec2& point, engine::Node* to) {
    engine::Vec2 world = from ? from->convertToWorldSpace(point) : point;
    return to ? to->convertToNodeSpace(world) : world;
}

// The flight of a goal copy from the destroyed piece to goal `index`'s icon on the panel. The
// panel refreshes through the board's level control when the copy arrives, if the board is still
// in a level then.
void flyToGoal(BoxSprite* picture, engine::Node* form, int index, int creditedKind, Board* home) {
    // The flight's length is drawn even when the panel shows no icon to fly to, so the random
    // sequence, and every colour drawn after it, is the same with or without the panel's art.
    const float duration = 1.2f + 0.1f * Math::random(0, 4);
    LevelControl* control = home->getLevelControl();
    engine::Node* icon = control ? control->getTargetItemImage(index) : nullptr;
    if (!icon) {
        // Nowhere to fly: the goal was credited already, so the copy just goes.
        picture->removeFromParent();
        return;
    }

    char glowName[40];
    std::snprintf(glowName, sizeof glowName, "img/y_goal_%d.png", creditedKind);
    if (engine::Sprite* glow = engine::Sprite::create(glowName)) {
        glow->setAnchorPoint(engine::Vec2(0.f, 0.f));
        glow->setPosition(-15.f, -15.f);
        picture->addChild(glow, -1);
        glow->runAction(engine::ScaleTo::create(0.8f, 0.8f));
    }

    const engine::Vec2 start = picture->getPosition();
    engine::Vec2 end = toNodeSpace(icon->getParent(), icon->getPosition(), form);
    end += CandyKind::isHorizontal(creditedKind) ? engine::Vec2(30.f, -30.f) : engine::Vec2(30.f, 30.f);
    engine::BezierConfig curve;
    curve.controlPoint_1 = engine::Vec2((start.x + end.x) / 2.f, start.y - 100.f);
    curve.controlPoint_2 = curve.controlPoint_1;
    curve.endPosition = end;

    engine::RefPtr<engine::Node> iconHold(icon);
    engine::RefPtr<Board> homeHold(home);
    auto arrive = engine::CallFunc::create([iconHold, homeHold] {
        PieceArt::playSound("sounds/sound_goals.mp3");
        engine::Node* target = iconHold.get();
        auto burst = engine::CallFunc::create([iconHold, homeHold] {
            engine::Node* ic = iconHold.get();
            if (engine::Node* particles = PieceArt::createParticleGroup("get_target")) {
                const engine::Size size = ic->getContentSize();
                particles->setPosition(size.width / 2.f, size.height / 2.f);
                ic->addChild(particles, 1000);
            }
            if (LevelControl* lc = homeHold->getLevelControl()) lc->updateTargetInfo();
        });
        target->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.05f),
                                                   engine::ScaleTo::create(0.05f, 0.75f), burst));
    });
    picture->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::BezierTo::create(duration, curve)), arrive, engine::RemoveSelf::create()));
}

// The star of an accepted swap: twelve 60 x 64 cuts of one picture, 0.04 s each. Every swap
// shows it, and cutting the twelve frames anew costs more than the rest of the swap; the frames
// are cut once and the animation kept in the engine's animation cache, which goes with the
// texture cache. It is used again only while the texture the frames were cut from is still the
// one the texture cache holds for the picture, so a star always shows what fresh frames would.
engine::Animation* swapStarAnimation() {
    static const std::string kPicture = "img/star.png";
    static const std::string kCachedAs = "BoxSprite.swapStar";
    constexpr int kFrames = 12;
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    if (engine::Animation* kept = cache->getAnimation(kCachedAs)) {
        const engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(kPicture);
        const auto& frames = kept->getFrames();
        if (texture && frames.size() == static_cast<size_t>(kFrames) && frames.front().spriteFrame->getTexture() == texture)
            return kept;
    }
    engine::Animation* animation = engine::Animation::create();
    for (int i = 0; i < kFrames; ++i)
        animation->addSpriteFrameWithFileAndRect(kPicture,
                                                 engine::Rect((i % 4) * 60.f, (i / 4) * 64.f, 60.f, 64.f));
    animation->setDelayPerUnit(0.04f);
    cache->addAnimation(animation, kCachedAs);
    return animation;
}

// A piece's walk, landing bounce, swap move or removal as one action. Fills and cascades start
// thousands of these, and a sequence of separate parts costs an object per part; this runs the
// same parts with the same lengths and the same frame boundaries as that sequence would (a pause,
// a move to a point, the hop of a board crossing, hiding, the closing call), stepping exactly as
// engine::Sequence does.
class PieceWalk : public engine::ActionInterval, public engine::Pooled<PieceWalk> {
public:
    enum class Part { Pause, Move, Hop, Hide, Finish, Remove };

    static PieceWalk* create(BoxSprite* piece, size_t parts) {
        PieceWalk* walk = new PieceWalk();
        walk->_piece = piece;
        walk->_parts.reserve(parts);
        walk->autorelease();
        return walk;
    }
    // Lengths as a sequence reads them from its parts: the float length as double.
    void pause(float seconds) { add(Part::Pause, secondsOf(seconds), engine::Vec2()); }
    // A pause as long as the parts of the given lengths one after the other (the same sum, to the
    // last bit, as the walk would add them up).
    void pauseAsLongAs(std::initializer_list<float> lengths) {
        double total = 0.0;
        for (float seconds : lengths) total += secondsOf(seconds);
        add(Part::Pause, total, engine::Vec2());
    }
    void moveTo(float seconds, const engine::Vec2& point) { add(Part::Move, secondsOf(seconds), point); }
    void hop(const engine::Vec2& entry) { add(Part::Hop, 0.0, entry); }
    void hide() { add(Part::Hide, 0.0, engine::Vec2()); }
    // Closes the walk: a treasure looks for its exit when asked, then the motion state is set.
    void finish(int state, bool treasureLooksForExit) {
        _finishState = state;
        _treasureCheck = treasureLooksForExit;
        add(Part::Finish, 0.0, engine::Vec2());
    }
    // Closes a destroyed piece's removal: off the board's pending list and out of the scene
    // (which stops this walk too).
    void remove(Board* home) {
        _home = home;
        add(Part::Remove, 0.0, engine::Vec2());
    }

    void startWithTarget(engine::Node* target) override {
        engine::ActionInterval::startWithTarget(target);
        _current = 0;
        _currentStarted = false;
    }
    void stop() override {
        _currentStarted = false;
        engine::ActionInterval::stop();
    }
    void step(float dt) override {
        if (_done) return;
        _elapsed += static_cast<double>(dt);
        _done = _elapsed >= _duration - engine::kTimeEpsilon;
        // Most frames fall inside a part already under way: advanceTo's first round, taken here.
        if (!_done && _currentStarted && _target) {
            const Step& part = _parts[_current];
            if (_elapsed < part.start + part.length - engine::kTimeEpsilon) {
                const float t = static_cast<float>(std::max(0.0, (_elapsed - part.start) * part.inverseLength));
                // A move or a pause under way, run here rather than through the call.
                if (part.part == Part::Move) moveAt(part, t);
                else if (part.part != Part::Pause) run(part, t);
                return;
            }
        }
        advanceTo(_done ? _duration : _elapsed, _done);
    }
    void updateExact(double t) override {
        const bool all = t >= 1.0;
        advanceTo(all ? _duration : t * _duration, all);
    }
    // Headless frame skipping: a pause or a run of moves is quiet up to the part after it. From
    // one move into the next nothing but the position changes (the next starts from the point
    // the last one set, in the same call); a hop and the closing call are events, and so is a
    // move after a pause (it starts from wherever the piece then is) unless the walk is alone
    // on the piece (then nothing else moves it).
    // A walk not yet under way (run in the frame just ended) starts its first part at its first
    // step: a pause reads nothing, and a move reads where the piece stands, which nothing but this
    // walk changes while it is alone on the piece. So it may start in a skip as well, and a fall's
    // new steps leave the frame after them quiet.
    int quietFrames(float dt, int limit, bool alone) const override {
        if (_done || !_target || _current >= _parts.size()) return 0;
        auto passes = [](Part p) { return p == Part::Pause || p == Part::Move; };
        size_t last = _current;
        if (!passes(_parts[last].part)) return 0;
        if (!_currentStarted && _parts[last].part == Part::Move && !alone) return 0;
        while (last + 1 < _parts.size() && _parts[last + 1].part == Part::Move &&
               (alone || _parts[last].part == Part::Move))
            ++last;
        return engine::framesBefore(_elapsed, _parts[last].start + _parts[last].length, dt, limit);
    }
    void skipQuietFrames(float dt, int frames) override {
        if (frames <= 0) return;
        for (int i = 0; i < frames; ++i) _elapsed += static_cast<double>(dt);
        advanceTo(_elapsed, false);
    }

private:
    struct Step {
        Part part;
        double start, length, inverseLength;
        engine::Vec2 point;
    };

    static double secondsOf(float seconds) { return seconds > 0.f ? static_cast<double>(seconds) : 0.0; }

    void add(Part part, double length, const engine::Vec2& point) {
        Step& next = _parts.append();
        next.part = part;
        next.start = _duration;
        next.length = length;
        next.inverseLength = length > 0.0 ? 1.0 / length : 0.0;
        next.point = point;
        _duration += length;
    }

    void advanceTo(double now, bool all) {
        while (_target && _current < _parts.size()) {
            Step& part = _parts[_current];
            if (!_currentStarted) {
                if (part.part == Part::Move) {
                    _from = _target->getPosition();
                    _delta = part.point - _from;
                }
                _currentStarted = true;
            }
            if (all || now >= part.start + part.length - engine::kTimeEpsilon) {
                run(part, 1.f);
                if (!_target) return; // stopped by the part itself
                _currentStarted = false;
                ++_current;
                continue;
            }
            run(part, static_cast<float>(std::max(0.0, (now - part.start) * part.inverseLength)));
            return;
        }
    }

    // A move at progress t: from where it started towards its point, exactly there at the end.
    void moveAt(const Step& part, float t) {
        if (t == 1.f) _target->setPosition(part.point);
        else _target->setPosition(engine::Vec2(_from.x + _delta.x * t, _from.y + _delta.y * t));
    }

    // A part at progress t, as a move to a point and a call-back would do it.
    void run(const Step& part, float t) {
        switch (part.part) {
        case Part::Pause: break;
        case Part::Move: moveAt(part, t); break;
        case Part::Hop: {
            BoxSprite* piece = _piece;
            engine::Node* layer = piece->board ? piece->board->getLayer(Board::ZORDER_PIECE) : nullptr;
            if (layer && piece->getParent() != layer) {
                engine::RefPtr<BoxSprite> keep(piece);
                piece->removeFromParentAndCleanup(false);
                layer->addChild(piece);
            }
            piece->setPosition(part.point);
            break;
        }
        case Part::Hide: _target->setVisible(false); break;
        case Part::Finish:
            if (_treasureCheck && _piece->kind == TREASURE) _piece->destroy();
            _piece->moveState = _finishState;
            break;
        case Part::Remove: {
            engine::RefPtr<BoxSprite> keep(_piece);
            if (_home) _home->removePendingRemoval(_piece);
            _piece->removeFromParentAndCleanup(true);
            break;
        }
        }
    }

    // The parts in order: the first few in the walk itself, the rest (a path of many cells) after
    // them on the heap. A one-cell step is pause, move, finish and a bounce four moves and the
    // finish, so a refill's steps and the landing bounces cost no allocation at all.
    class PartList {
    public:
        void reserve(size_t parts) {
            if (parts > kInline) _more.reserve(parts - kInline);
        }
        Step& append() {
            if (_count < kInline) return _first[_count++];
            ++_count;
            return appendMore();
        }
        Step& operator[](size_t i) { return i < kInline ? _first[i] : _more[i - kInline]; }
        const Step& operator[](size_t i) const { return i < kInline ? _first[i] : _more[i - kInline]; }
        size_t size() const { return _count; }

    private:
        // Out of the way of the common case, which then stays small enough to inline.
        [[gnu::noinline]] Step& appendMore() { return _more.emplace_back(); }

        static constexpr size_t kInline = 5;
        Step _first[kInline];
        std::vector<Step> _more;
        size_t _count = 0;
    };

    BoxSprite* _piece = nullptr; // the target; the action manager holds it while this runs
    PartList _parts;
    size_t _current = 0;
    bool _currentStarted = false;
    engine::Vec2 _from, _delta; // of the move under way
    int _finishState = 0;
    bool _treasureCheck = false;
    Board* _home = nullptr; // of a removal: the board that holds the piece pending
};

} // namespace

BoxSprite* BoxSprite::create() { return makePiece<BoxSprite>(); }

LevelControl* BoxSprite::levelControl() const { return board ? board->getLevelControl() : nullptr; }

bool BoxSprite::isMovable() { return false; }
bool BoxSprite::isBreakable() { return false; }
bool BoxSprite::isDropable() { return true; }
bool BoxSprite::isDestroyable() { return true; }
void BoxSprite::playOpenEffect() {}
void BoxSprite::showPathFindingEffect() {}

bool BoxSprite::initWithType(CandyAndTargetID newKind) {
    kind = newKind;
    scoreValue = 10;
    moveState = 0;
    element = PieceArt::elementOf(newKind);
    if (!element) return false;

    setSpriteFrame("bubbles/" + PieceArt::imageName(element) + ".png");
    setScale(PIECE_SCALE);
    // Layered obstacles set themselves up again with their next kind; the old idle animation
    // goes so that only the new kind's plays.
    removeChildByName("element_ani");
    if (engine::Node* idle = PieceArt::createAnimation(PieceArt::idleAnimation(element))) {
        idle->setName("element_ani");
        idle->setPosition(50.f, 50.f);
        addChild(idle, 10);
        PieceArt::playLoop(idle);
    }
    return true;
}

void BoxSprite::setPos(int newRow, int newCol) {
    row = newRow;
    col = newCol;
    setPosition(cellCenter(newRow, newCol));
    if (board) board->onSpriteMoved(this);
}

void BoxSprite::go(int newRow, int newCol) {
    row = newRow;
    col = newCol;
    if (board) board->onSpriteMoved(this);
    moveState = 1;
    PieceWalk* move = PieceWalk::create(this, 2);
    move->moveTo(0.2f, cellCenter(newRow, newCol));
    move->finish(0, false);
    runAction(move);
}

bool BoxSprite::addNextPt(const PathPos& step) {
    for (const PathPos& queued : pathPoints)
        if (queued.sameStep(step)) return false;
    Board* before = board;
    if (step.isCrossing()) {
        Level* level = board ? board->level : nullptr;
        board = level ? level->getBoard(step.entrySlot) : nullptr;
    }
    lastPosition = getPosition();
    row = step.row;
    col = step.col;
    pathPoints.push_back(step);
    // The piece belongs to its new cell at once, so that later cells of the same refill pass see
    // the old one empty. Moving it between the boards' collections is the refill's business.
    if (before) before->onSpriteMoved(this);
    if (board && board != before) board->onSpriteMoved(this);
    return true;
}

void BoxSprite::goNextPt() {
    const int remembered = moveState;
    moveState = 4;
    stopAllActions();
    setOpacity(255);
    setPosition(lastPosition);
    justMoved = true;

    if (pathPoints.empty()) {
        moveState = remembered;
        return;
    }

    bool crosses = false;
    for (const PathPos& step : pathPoints) crosses = crosses || step.isCrossing();
    PieceWalk* walk = PieceWalk::create(this, pathPoints.size() + 2);
    if (pathRunCount == 0 && !crosses) walk->pause(kWalkStartPause);
    pathRunCount = pathRunCount + 1;

    for (const PathPos& step : pathPoints) {
        if (step.isCrossing()) walk->hop(cellCenter(step.entryRow, step.entryCol));
        else walk->moveTo(kWalkStepTime, cellCenter(step.row, step.col));
    }
    // The treasure looks for its exit at the end of every walk.
    walk->finish(remembered, true);
    pathPoints.clear();
    runAction(walk);
}

void BoxSprite::upspring() {
    const CellInfo* cell = board ? board->getCellInfo(row, col) : nullptr;
    if (!cell) return;
    // The piece recoils against its cell's flow.
    engine::Vec2 axis;
    switch (cell->flowDirection) {
    case FLOW_LEFT: axis = engine::Vec2(1.f, 0.f); break;
    case FLOW_RIGHT: axis = engine::Vec2(-1.f, 0.f); break;
    case FLOW_UP: axis = engine::Vec2(0.f, -1.f); break;
    case FLOW_DOWN: axis = engine::Vec2(0.f, 1.f); break;
    default: return;
    }
    const engine::Vec2 centre = cellCenter(row, col);
    PieceWalk* bounce = PieceWalk::create(this, 5);
    if (PieceArt::isWatched()) {
        bounce->moveTo(0.08f, centre + axis * 6.f);
        bounce->moveTo(0.08f, centre);
        bounce->moveTo(0.02f, centre + axis * 3.f);
        bounce->moveTo(0.02f, centre);
    } else {
        // Where nobody looks the recoil is only a wait: the piece stays put for as long and ends
        // at the centre, as the recoil leaves it, in the same frame. Where it stands in between
        // is only ever drawn (nothing of play or timing reads a piece's place on screen).
        bounce->pauseAsLongAs({0.08f, 0.08f, 0.02f, 0.02f});
        bounce->moveTo(0.f, centre);
    }
    bounce->finish(0, false);
    runAction(bounce);
}

void BoxSprite::collideStick(SlideDirection direction) {
    engine::Vec2 towards;
    switch (direction) {
    case SLIDE_UP: towards = engine::Vec2(0.f, 25.f); break;
    case SLIDE_DOWN: towards = engine::Vec2(0.f, -25.f); break;
    case SLIDE_LEFT: towards = engine::Vec2(-25.f, 0.f); break;
    case SLIDE_RIGHT: towards = engine::Vec2(25.f, 0.f); break;
    default: return;
    }
    moveState = 1;
    const engine::Vec2 centre = cellCenter(row, col);
    setPosition(centre);
    runAction(engine::Sequence::create(
        engine::MoveTo::create(0.1f, centre + towards),
        engine::CallFunc::create([] { PieceArt::playSound("sounds/sound_luodi.mp3"); }),
        engine::MoveTo::create(0.1f, centre), engine::CallFunc::create([this] { moveState = 0; })));
}

void BoxSprite::showSwapEffect() {
    if (!board || !PieceArt::isWatched()) return;
    engine::Animation* animation = swapStarAnimation();
    engine::Sprite* star = engine::Sprite::create("img/star.png", engine::Rect(0.f, 0.f, 60.f, 64.f));
    if (!star) return;
    star->setPosition(getPosition());
    board->addChild(star, 12);
    star->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
}

void BoxSprite::showChangeEffect(CandyAndTargetID newKind) {
    if (!board) return;
    BoxSprite* picture = board->createAllTargetCopySprite(newKind);
    if (!picture) return;
    picture->setPosition(getPosition());
    picture->setScale(0.f);
    board->addChild(picture, 100);
    picture->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.3f, 0.f),
                                                engine::RemoveSelf::create()));
}

void BoxSprite::showDeadEffect() {
    if (!showEffects) return;
    if (board) {
        qc::AnimationID death = PieceArt::deathAnimation(element);
        if (!death.isEmpty()) {
            // Three consecutive death animations; one is picked at random.
            if (randomDeathVariant) death.actionIndex += Math::random(0, 3);
            if (engine::Node* player = PieceArt::createAnimation(death)) {
                player->setPosition(getPosition());
                board->addChild(player, 20);
                engine::RefPtr<engine::Node> hold(player);
                PieceArt::playOnce(player, [hold] { hold->removeFromParent(); });
            }
        }
        if (engine::Node* particles = PieceArt::createParticleGroup(PieceArt::deathParticle(element))) {
            particles->setPosition(getPosition());
            board->addChild(particles, 30);
        }
    }
    showDeadSound();
}

void BoxSprite::showDeadSound() {
    if (!showEffects) return;
    PieceArt::playSound(PieceArt::deathSound(element));
}

void BoxSprite::destroy() {
    if (destroyed) return;
    destroyed = true;
    LevelControl* control = levelControl();
    if (control) control->checkTask1ByItem(kind);

    // A piece that an unfinished goal wants flies there instead of showing its death.
    bool flies = false;
    if (control) {
        const int count = control->getTargetCount();
        for (int i = 0; i < count && !flies; ++i)
            flies = control->getTargetId(i) == kind && !control->isTargetComplete(i);
    }
    if (!flies) showDeadEffect();

    Board* home = board;
    PieceWalk* removal = PieceWalk::create(this, 3);
    removal->hide();
    removal->pause(hideDelay);
    removal->remove(home);
    runAction(removal);
    if (home) {
        home->addPendingRemoval(this);
        home->removeFromCollections(this);
    }

    if (!control) return;
    control->addScore(scoreValue);
    if (!countsForGoals || control->isGoalAttainment()) return;

    const int count = control->getTargetCount();
    const int color = CandyKind::colorOf(kind);
    for (int i = 0; i < count; ++i) {
        const int goal = control->getTargetId(i);
        if (goal == TARGET_SCORE) {
            control->creditTarget(i, kind);
            control->updateTargetInfo();
            continue;
        }
        int credited = -1;
        if (CandyKind::isNormalColor(goal) && color == goal)
            credited = goal; // the plain colour flies, not the special
        else if (goal == kind)
            credited = kind;
        else if ((goal == TARGET_VERTICAL && CandyKind::isVertical(kind)) ||
                 (goal == TARGET_HORIZONTAL && CandyKind::isHorizontal(kind)) ||
                 (goal == TARGET_BOMB && CandyKind::isBomb(kind)))
            credited = kind;
        if (credited < 0 || control->isTargetComplete(i)) continue;

        // The goal counts whether or not the panel is there; only the picture needs it to fly to.
        control->creditTarget(i, static_cast<CandyAndTargetID>(credited));
        engine::Node* form = control->getBattleForm();
        if (!form) {
            control->updateTargetInfo();
            continue;
        }
        BoxSprite* picture = home ? home->createAllTargetCopySprite(static_cast<CandyAndTargetID>(credited)) : nullptr;
        if (!picture) continue;
        picture->setPosition(toNodeSpace(getParent(), getPosition(), form));
        picture->setScale(kGoalPictureScale);
        form->addChild(picture);
        flyToGoal(picture, form, i, credited, home);
    }
}
