/*
 * Reads the score, stars and goals of an attempt from the play layer's controller and draws the
 * goals as a row. Each reading goes through controller(), which is null without a play layer;
 * score and stars then answer 0 and showGoals draws nothing. Nothing is stored here, so the values
 * have to be read while the play layer still exists.
 */
#include "screens/LevelResult.h"

#include <algorithm>

#include "board/grid/Level.h"
#include "board/pieces/PieceArt.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "play/GamePlayLayer.h"
#include "play/LevelController.h"
#include "quillCore/UIBase.h"
#include "quillCore/component/UILabelTTF.h"

namespace LevelResult {

namespace {
constexpr int kScoreGoal = 131;
}

LevelController* controller() {
    return GamePlayLayer::_instance ? GamePlayLayer::_instance->getLevelController() : nullptr;
}

int score() {
    const LevelController* c = controller();
    return c ? c->score : 0;
}

int stars() {
    const LevelController* c = controller();
    if (!c) return 0;
    if (c->starsEarned > 0) return std::min(c->starsEarned, 3);
    // Counts the marks reached, leaving out marks of zero or less: marks of 1000, 2000 and 3000
    // with a score of 2500 give 2.
    int reached = 0;
    if (c->level)
        for (int mark : c->level->starScores)
            if (mark > 0 && c->score >= mark) ++reached;
    // Stays true when there are no targets, so such a level counts as won.
    bool won = true;
    for (const LevelTarget& goal : c->targets) won = won && goal.isComplete();
    // A win below the first mark still gives 1, while a loss keeps the plain count, which may be
    // 0.
    return won ? std::max(1, reached) : reached;
}

// `isFrame` is written on every path and must not be null. It tells the caller how to load the
// name: true for a sprite frame, false for a file.
std::string goalPicture(int kind, bool* isFrame) {
    *isFrame = false;
    if (kind == 30 || kind == 80 || kind == 20) return "img/goal_" + std::to_string(kind) + ".png";
    if (const quill::Element* element = PieceArt::elementOf(kind)) {
        *isFrame = true;
        return "bubbles/" + PieceArt::imageName(element) + ".png";
    }
    return std::string();
}

void showGoals(qc::UIBase* holder, float spread, float scale) {
    LevelController* c = controller();
    if (!holder || !c) return;
    const auto& goals = c->targets;
    const engine::Size& box = holder->getContentSize();
    // Only a pair uses `spread`: 80 puts the two goals 160 apart, 80 to each side of the middle.
    // Other counts stand 120 apart.
    const float step = goals.size() == 2 ? spread * 2.f : 120.f;
    // Starts half a row left of the middle: three goals in a box 400 wide begin at 200 - 60 * 2 =
    // 80 and go on to 200 and 320. The size test keeps the unsigned size() - 1 from wrapping round
    // on an empty list.
    const float first = box.width * 0.5f - step * 0.5f * static_cast<float>(goals.size() ? goals.size() - 1 : 0);
    for (size_t i = 0; i < goals.size(); ++i) {
        const LevelTarget& goal = goals[i];
        bool frame = false;
        const std::string picture = goalPicture(goal.targetId, &frame);
        engine::Sprite* icon = picture.empty() ? nullptr
                               : frame         ? engine::Sprite::createWithSpriteFrameName(picture)
                                               : engine::Sprite::create(picture);
        const float x = first + step * static_cast<float>(i);
        if (icon) {
            icon->setPosition(x, box.height * 0.6f);
            icon->setScale(scale);
            // The icon's tag is the goal's index; the tick and the count are added without one.
            holder->addChild(icon, 5, static_cast<int>(i));
        }
        // Capped so that what is left cannot go below zero: 12 of 10 counts as 10 and leaves 0.
        const int done = std::min(goal.progress, goal.required);
        std::string text = goal.targetId == kScoreGoal ? std::to_string(done) + "/" + std::to_string(goal.required)
                                                       : std::to_string(goal.required - done);
        if (goal.isComplete()) {
            if (engine::Sprite* tick = engine::Sprite::create("img/ui/tick.png")) {
                tick->setPosition(x, box.height * 0.2f);
                holder->addChild(tick, 6);
            }
            // A reached goal gets no count, even when the tick picture could not be loaded.
            continue;
        }
        engine::Label* count = engine::Label::createWithTTF(text, qc::UILabelTTF::kDefaultFont, 26.f);
        if (count) {
            count->enableOutline(engine::Color4B(60, 30, 10, 255), 2);
            count->setPosition(x, box.height * 0.15f);
            holder->addChild(count, 6);
        }
    }
}

} // namespace LevelResult
