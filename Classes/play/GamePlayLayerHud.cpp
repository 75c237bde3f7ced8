// GamePlayLayer, the panel: moves, score, the goal items and the three-star score bar.

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/grid/Level.h"
#include "board/pieces/PieceArt.h"
#include "engine/Sprite.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "quillCore/ProgressManager.h"
#include "quillCore/UIBase.h"
#include "quillCore/UIManager.h"
#include "quillCore/component/UILabelFNT.h"
#include "quillCore/component/UILabelTTF.h"

namespace {

// Keeps the panel's texts, goal row and score bar in step with the level controller. The update
// methods look their elements up by name on each call and do nothing when the controller, the form
// or the element is missing. displayTargetByTopRight has to build the goal row first, because
// updateTargetInfo and getTargetItemImage find a goal's item by a child tag equal to its index in
// the controller's targets. initScoreProgressBar chains three bars under ProgressManager, which
// updateScoreUI then feeds with the score; the bars' callbacks write the stars earned back to the
// controller.
constexpr const char* kGoalItemForm = "goallist_1";
// getTargetItemForms adds the goal's picture under this tag and getTargetItemImage looks it up by
// the same one.
constexpr int kGoalPictureTag = 123;
constexpr float kPanelGoalScale = 0.75f;
// Offset of each of two goals from the panel's middle, so they stand 88 units apart.
constexpr float kPanelTwoGoalsSpread = 44.f;
constexpr float kPanelGoalSpacing = 100.f; // design units between goals in "tb3" (before scaling the row in)

// A null control is accepted: both casts then give null and nothing is set. Callers rely on this
// and pass the result of findElement unchecked.
void setText(qc::UIBase* control, const std::string& text) {
    if (auto* ttf = dynamic_cast<qc::UILabelTTF*>(control))
        ttf->setString(text);
    else if (auto* fnt = dynamic_cast<qc::UILabelFNT*>(control))
        fnt->setString(text);
}

qc::UIBase* find(qc::UIBase* form, const char* name) { return form ? form->findElement(name) : nullptr; }

// The count text of a goal: the score goal shows progress over required, the others what is left.
std::string goalText(const LevelTarget& t) {
    // Capped so that overshooting a goal never shows a negative rest: 12 collected of 10 gives
    // "0", not "-2".
    const int done = std::min(t.progress, t.required);
    char text[32];
    if (t.targetId == TARGET_SCORE)
        std::snprintf(text, sizeof text, "%d/%d", done, t.required);
    else
        std::snprintf(text, sizeof text, "%d", t.required - done);
    return text;
}

} // namespace

void GamePlayLayer::updateScoreUI() {
    if (!_controller) return;
    // Asked with every piece scored: the text only where there is a label to take it.
    if (qc::UIBase* label = find(getHudForm(), "tb7")) setText(label, std::to_string(_controller->score));
    // updateScoreProgressBar
    if (ownsScoreBar()) ProgressManager::getInstance()->Run(_controller->score);
}

void GamePlayLayer::updateMoveCountUI() {
    if (!_controller) return;
    qc::UIBase* label = find(getHudForm(), "tb4");
    if (!label) return;
    setText(label, std::to_string(_controller->movesLeft));
    // Stopping an action midway would leave the label at whatever scale it had reached, so the
    // scale is reset along with it.
    if (_controller->levelOver || _controller->movesLeft >= 6) {
        label->stopAllActions();
        label->setScale(1.f);
    }
}

void GamePlayLayer::updateTargetInfo() {
    if (!_controller) return;
    engine::Node* panel = find(getHudForm(), "tb3");
    if (!panel) return;
    for (size_t i = 0; i < _controller->targets.size(); ++i) {
        auto* item = dynamic_cast<qc::UIBase*>(panel->getChildByTag(static_cast<int>(i)));
        // The row can hold fewer items than there are goals, since getTargetItemForms may stop
        // early.
        if (!item) continue;
        const LevelTarget& t = _controller->targets[i];
        qc::UIBase* label = item->findElement("tb2");
        setText(label, goalText(t));
        if (t.isComplete()) {
            if (qc::UIBase* tick = item->findElement("or3")) tick->setVisible(true);
            if (label) label->setVisible(false);
        }
    }
}

// Gives null when any step of the lookup fails, including an index with no item or a picture that
// could not be created.
engine::Node* GamePlayLayer::getTargetItemImage(int index) {
    engine::Node* panel = find(getHudForm(), "tb3");
    auto* item = panel ? dynamic_cast<qc::UIBase*>(panel->getChildByTag(index)) : nullptr;
    qc::UIBase* holder = item ? item->findElement("tb1") : nullptr;
    return holder ? holder->getChildByTag(kGoalPictureTag) : nullptr;
}

// One item per goal: the item form inside a holder centred on the item, so that the holder can be
// placed, scaled and tagged as the goal.
std::vector<qc::UIBase*> GamePlayLayer::getTargetItemForms(float scale) {
    std::vector<qc::UIBase*> items;
    if (!_controller) return items;
    qc::UIManager* ui = qc::UIManager::getInstance();
    if (!ui->getFormData(kGoalItemForm)) return items;
    for (const LevelTarget& t : _controller->targets) {
        qc::UIBase* form = ui->createFormByName(kGoalItemForm, false);
        // Stops instead of skipping: a goal's place in this list becomes its tag, so a gap would
        // shift every later goal onto the wrong item.
        if (!form) break;
        qc::UIBase* item = qc::UIBase::create();
        qc::UIBase* holder = form->findElement("tb1");
        // The item's own box is that of its picture: centre the holder on it.
        const engine::Vec2 centre = holder ? holder->getPosition() : engine::Vec2(60.f, 60.f);
        // Moves the picture's centre onto the item's origin; with the fallback centre, the form's
        // point (60, 60) lands there.
        form->setPosition(-centre.x, -centre.y);
        item->addChild(form);
        if (holder) {
            char name[32];
            std::snprintf(name, sizeof name, "img/goal_%d.png", t.targetId);
            if (engine::Sprite* picture = engine::Sprite::create(name)) {
                const engine::Size box = holder->getContentSize();
                picture->setPosition(box.width * 0.5f, box.height * 0.5f);
                holder->addChild(picture, 5, kGoalPictureTag);
            }
        }
        setText(form->findElement("tb2"), goalText(t));
        if (qc::UIBase* tick = form->findElement("or3")) tick->setVisible(false);
        item->setScale(scale);
        items.push_back(item);
    }
    return items;
}

void GamePlayLayer::displayTargetByTopRight() {
    engine::Node* panel = find(getHudForm(), "tb3");
    if (!panel) return;
    // Without this a second call would leave two items under the same tag.
    panel->removeAllChildren();
    std::vector<qc::UIBase*> items = getTargetItemForms(kPanelGoalScale);
    const engine::Size box = panel->getContentSize();
    const float n = static_cast<float>(items.size());
    // The row shrinks to fit a narrow panel: three goals in a width of 240 get 80 each, not 100.
    // The test on n avoids dividing by zero when no item was made.
    const float spacing = n > 0.f ? std::min(kPanelGoalSpacing, box.width / n) : 0.f;
    for (size_t i = 0; i < items.size(); ++i) {
        // Spreads the goals evenly about the middle: width 240, three goals and spacing 80 give x
        // = 40, 120 and 200.
        float x = box.width * 0.5f + (static_cast<float>(i) - (n - 1.f) * 0.5f) * spacing;
        if (items.size() == 2) x = box.width * 0.5f + (i == 0 ? -kPanelTwoGoalsSpread : kPanelTwoGoalsSpread);
        items[i]->setPosition(x, box.height * 0.5f);
        panel->addChild(items[i], 0, static_cast<int>(i));
    }
    // New items start with the tick hidden, so goals already complete need it shown again here.
    updateTargetInfo();
}

void GamePlayLayer::initScoreProgressBar() {
    if (!_controller || !_controller->level) return;
    qc::UIBase* hud = getHudForm();
    if (!hud) return;
    const auto& s = _controller->level->starScores;
    struct Segment {
        const char* picture;
        const char* holder;
        const char* star;
        // Each segment begins at the score where the one before ends: star scores of 1000, 2000
        // and 3000 give 0-1000, 1000-2000 and 2000-3000.
        int low, high;
        qc::ProgressMidType mid;
        qc::ProgressUnfoldType unfold;
    };
    const Segment segments[3] = {
        {"img/bar1.png", "or9", "or15", 0, s[0], qc::ProgressMidEnd, qc::ProgressUnfoldVertical},
        {"img/bar2.png", "or10", "or16", s[0], s[1], qc::ProgressMidStart, qc::ProgressUnfoldHorizontal},
        {"img/bar3.png", "or11", "or17", s[1], s[2], qc::ProgressMidStart, qc::ProgressUnfoldVertical},
    };
    ProgressManager* bars = ProgressManager::getInstance();
    _scoreBar.clear();
    qc::IProgress* previous = nullptr;
    for (int k = 0; k < 3; ++k) {
        const Segment& seg = segments[k];
        const int stars = k + 1;
        // The callback can outlive this call, so it captures copies and not seg, which refers to a
        // local array.
        const std::string starName = seg.star;
        GamePlayLayer* self = this;
        qc::IProgress* bar = bars->create(qc::ProgressBar, seg.picture, seg.low, seg.high, [self, stars, starName] {
            // The larger value wins, so the first bar's callback cannot lower a count that already
            // stands at 2.
            if (LevelController* c = self->getLevelController()) c->starsEarned = std::max(c->starsEarned, stars);
            PieceArt::playSound("sounds/sound_battlestar.mp3");
            if (qc::UIBase* star = find(self->getHudForm(), starName.c_str())) star->setVisible(true);
        });
        if (!bar) return;
        _scoreBar.emplace_back(bar);
        bar->initWithType(seg.mid, seg.unfold);
        bar->setPercentage(0.f);
        if (qc::UIBase* holder = hud->findElement(seg.holder)) {
            const engine::Size box = holder->getContentSize();
            bar->setPosition(box.width * 0.5f, box.height * 0.5f);
            holder->addChild(bar, 1);
        }
        // The first bar becomes the manager's start and each later one the next handler of its
        // predecessor, so the bars must be created in score order.
        if (previous)
            previous->setNextHandler(bar);
        else
            bars->setStartProgress(bar);
        previous = bar;
    }
    // Reached only when all three bars were created; a failed create returns earlier and leaves
    // the flag as it was.
    _scoreBarBuilt = true;
}
