/*
 * Draws the in-level panel and keeps it current by polling the level controller. create() runs
 * initWith(), which lays out the fixed bar and labels, schedules the frame update and runs it once
 * by hand. Each update fetches the controller from the layer again and stops early while there is
 * none. The goals and the score bar need the level's data, so they are built by the first update
 * that finds it, and later updates only refresh them. The banner follows the controller's
 * levelOver flag in both directions.
 */
#include "PlayHud.h"

#include <algorithm>
#include <cstdio>

#include "board/grid/Level.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"

namespace {
const char* const kFont = "fonts/san.ttf";
constexpr float kScoreBarMargin = 28.f;
constexpr float kScoreBarHeight = 8.f;
constexpr float kScoreBarFoot = 160.f;  // below the top of the screen
const engine::Color4B kMarkDim(120, 100, 160, 255);
const engine::Color4B kMarkLit(255, 214, 90, 255);
constexpr int kScoreGoal = 131;

// Progress is capped at the requirement, so overshooting never shows a negative rest: required 12
// with progress 5 gives "7", and with progress 15 gives "0". The score goal counts up instead, so
// 5 of 12 reads "5/12".
std::string goalCount(const LevelTarget& t) {
    int done = std::min(t.progress, t.required);
    if (t.targetId == kScoreGoal) return std::to_string(done) + "/" + std::to_string(t.required);
    return std::to_string(t.required - done);
}
} // namespace

PlayHud* PlayHud::create(GamePlayLayer* layer, int levelNumber, const engine::Size& visibleSize) {
    PlayHud* hud = new PlayHud();
    // A HUD that fails here has not been handed to the autorelease pool yet, so it is deleted
    // directly. Deleting it after autorelease() would leave the pool with a dangling entry.
    if (!hud->init() || !hud->initWith(layer, levelNumber, visibleSize)) {
        delete hud;
        return nullptr;
    }
    hud->autorelease();
    return hud;
}

engine::Label* PlayHud::makeLabel(float size) {
    engine::Label* label = engine::Label::createWithTTF("", kFont, size);
    label->enableOutline(engine::Color4B(40, 20, 70, 255), 3);
    return label;
}

bool PlayHud::initWith(GamePlayLayer* layer, int levelNumber, const engine::Size& visibleSize) {
    _layer = layer;
    _level = levelNumber;
    _visible = visibleSize;
    const float top = visibleSize.height;

    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(20, 12, 48, 170), visibleSize.width, kBarHeight);
    bar->setPosition(0.f, top - kBarHeight);
    addChild(bar, 0);
    engine::LayerColor* rule = engine::LayerColor::create(engine::Color4B(255, 196, 92, 220), visibleSize.width, 4.f);
    rule->setPosition(0.f, top - kBarHeight);
    addChild(rule, 1);

    _levelLabel = makeLabel(34.f);
    _levelLabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    _levelLabel->setPosition(28.f, top - 46.f);
    addChild(_levelLabel, 2);
    _scoreLabel = makeLabel(34.f);
    _scoreLabel->setPosition(visibleSize.width * 0.5f, top - 46.f);
    _scoreLabel->setTextColor(engine::Color4B(255, 226, 120, 255));
    addChild(_scoreLabel, 2);
    _movesLabel = makeLabel(34.f);
    _movesLabel->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    _movesLabel->setPosition(visibleSize.width - 28.f, top - 46.f);
    addChild(_movesLabel, 2);

    scheduleUpdate();
    // Fills the empty labels at once instead of on the next frame. If the controller is already
    // there, this call also builds the goals and the score bar, so _visible and _layer must be set
    // before it.
    update(0.f);
    return true;
}

// Runs its body once. The flag marks the work as done, not the label list, so a level without
// targets is not tried again every frame. Labels are stored in the order of the targets, and
// update() relies on that to pair them by index.
void PlayHud::buildGoals() {
    LevelController* c = _layer ? _layer->getLevelController() : nullptr;
    if (!c || _goalsBuilt) return;
    _goalsBuilt = true;
    const size_t n = c->targets.size();
    const float slot = 150.f;
    // Centres the row: half its width to the left of the middle, then half a slot to reach the
    // first slot's centre. With a width of 720 and three targets that is 360 - 225 + 75 = 210,
    // followed by 360 and 510.
    float x = _visible.width * 0.5f - slot * static_cast<float>(n) * 0.5f + slot * 0.5f;
    const float y = _visible.height - 118.f;
    for (size_t i = 0; i < n; ++i, x += slot) {
        char picture[48];
        std::snprintf(picture, sizeof picture, "img/goal_%d.png", c->targets[i].targetId);
        // Without a picture the slot still gets its count below, so label and target indexes stay
        // aligned.
        if (engine::Sprite* icon = engine::Sprite::create(picture)) {
            const engine::Size& s = icon->getContentSize();
            float side = std::max(s.width, s.height);
            // Fits the longer side to 62 units and keeps the proportions: a 124 x 93 picture is
            // scaled by 0.5. The test avoids dividing by zero for an empty picture.
            if (side > 0.f) icon->setScale(62.f / side);
            icon->setPosition(x - 30.f, y);
            addChild(icon, 2);
        }
        engine::Label* count = makeLabel(30.f);
        count->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        count->setPosition(x + 6.f, y);
        addChild(count, 3);
        _goalLabels.push_back(count);
    }
}

// A filled _starScores marks the work as done. It is filled even when no bar follows, so later
// frames return early; _scoreFill then stays null, which turns updateScoreBar() into a no-op.
// While the level is missing nothing is stored and the next frame tries again.
void PlayHud::buildScoreBar() {
    LevelController* c = _layer ? _layer->getLevelController() : nullptr;
    if (!c || !c->level || !_starScores.empty()) return;
    for (int v : c->level->starScores) _starScores.push_back(v);
    // After sorting, back() is the highest mark and stands for the full length of the bar, here
    // and in updateScoreBar().
    std::sort(_starScores.begin(), _starScores.end());
    if (_starScores.back() <= 0) return;  // a level without star scores shows no bar

    _scoreBarWidth = _visible.width - 2.f * kScoreBarMargin;
    const float y = _visible.height - kScoreBarFoot;
    engine::LayerColor* track = engine::LayerColor::create(engine::Color4B(10, 6, 28, 200), _scoreBarWidth, kScoreBarHeight);
    track->setPosition(kScoreBarMargin, y);
    addChild(track, 2);
    _scoreFill = engine::LayerColor::create(engine::Color4B(255, 190, 70, 255), 0.f, kScoreBarHeight);
    _scoreFill->setPosition(kScoreBarMargin, y);
    addChild(_scoreFill, 3);
    for (int mark : _starScores) {
        // Places the mark in proportion to the highest one. On a 664 unit bar, marks of 1000, 2000
        // and 4000 land at 166, 332 and 664.
        const float at = _scoreBarWidth * static_cast<float>(std::max(mark, 0)) / static_cast<float>(_starScores.back());
        engine::LayerColor* m = engine::LayerColor::create(kMarkDim, 6.f, kScoreBarHeight + 10.f);
        // The mark is 6 wide, so 3 is taken off to centre it on its score. The last one is first
        // pulled back from 664 to 661, so it covers 658 to 664 and ends flush with the track. It
        // is 10 taller than the bar, hence 5 lower to stick out equally on both sides.
        m->setPosition(kScoreBarMargin + std::min(at, _scoreBarWidth - 3.f) - 3.f, y - 5.f);
        addChild(m, 4);
        _starMarks.push_back(m);
    }
}

// _shownScore starts at -1, so a first score of 0 is still painted. The score is remembered only
// once the bar exists; otherwise the first paint could be skipped.
void PlayHud::updateScoreBar(int score) {
    if (!_scoreFill || score == _shownScore) return;
    _shownScore = score;
    const float top = static_cast<float>(_starScores.back());
    // The fill stays between empty and full: with a top mark of 4000, a score of 1000 gives 0.25,
    // 5000 gives 1 and a negative score gives 0. The divisor is above zero because _scoreFill is
    // only created for a positive top mark.
    const float part = std::min(static_cast<float>(std::max(score, 0)) / top, 1.f);
    _scoreFill->setContentSize(engine::Size(_scoreBarWidth * part, kScoreBarHeight));
    for (size_t i = 0; i < _starMarks.size(); ++i) {
        // Marks and scores share one index. The test runs on every change, so a score that falls
        // dims its marks again.
        const engine::Color4B& c = score >= _starScores[i] ? kMarkLit : kMarkDim;
        _starMarks[i]->setColor(engine::Color3B(c.r, c.g, c.b));
    }
}

void PlayHud::setText(engine::Label* label, const std::string& text) {
    if (label && label->getString() != text) label->setString(text);
}

void PlayHud::update(float) {
    LevelController* c = _layer ? _layer->getLevelController() : nullptr;
    setText(_levelLabel, "Level " + std::to_string(_level));
    // Only the score and moves are blanked here. Goals, score bar and banner keep their last
    // state.
    if (!c) {
        setText(_scoreLabel, "");
        setText(_movesLabel, "");
        return;
    }
    // Both builders come before the refresh below, so new labels and a new bar get their values in
    // the same frame.
    buildGoals();
    buildScoreBar();
    updateScoreBar(c->score);
    setText(_scoreLabel, std::to_string(c->score));
    setText(_movesLabel, "Moves " + std::to_string(c->movesLeft));
    // The labels are counted once but the targets are read afresh, so both lengths bound the loop.
    for (size_t i = 0; i < _goalLabels.size() && i < c->targets.size(); ++i)
        setText(_goalLabels[i], c->targets[i].isComplete() ? "OK" : goalCount(c->targets[i]));

    if (c->levelOver && !_banner) {
        // The outcome is read once, when the banner is made. A later change of it does not alter
        // the banner while levelOver stays set.
        bool won = c->isGoalAttainment();
        _banner = engine::LayerColor::create(won ? engine::Color4B(255, 170, 40, 215) : engine::Color4B(70, 30, 110, 215),
                                             _visible.width, 150.f);
        _banner->setPosition(0.f, _visible.height * 0.5f - 75.f);
        addChild(_banner, 10);
        _bannerLabel = makeLabel(64.f);
        _bannerLabel->setString(won ? "Level complete!" : "Out of moves");
        _bannerLabel->setPosition(_visible.width * 0.5f, _visible.height * 0.5f);
        _bannerLabel->setScale(0.2f);
        _bannerLabel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.35f, 1.f)));
        addChild(_bannerLabel, 11);
    } else if (!c->levelOver && _banner) {
        // The level is running again. Removal can free both nodes, so the pointers are cleared; a
        // null _banner also lets the next ending make a new one.
        _banner->removeFromParent();
        _bannerLabel->removeFromParent();
        _banner = nullptr;
        _bannerLabel = nullptr;
    }
}

// Reads the controller and not the labels, so a finished goal prints its count, such as "3:0",
// where the panel shows "OK".
std::string PlayHud::statusLine() const {
    LevelController* c = _layer ? _layer->getLevelController() : nullptr;
    std::string line = "Level " + std::to_string(_level);
    if (!c) return line + "  (not loaded)";
    line += "  Score " + std::to_string(c->score) + "  Moves " + std::to_string(c->movesLeft) + "  Goals";
    for (const LevelTarget& t : c->targets) line += " " + std::to_string(t.targetId) + ":" + goalCount(t);
    return line;
}
