/*
 * Looks up named elements under a form's root and changes their text, visibility, touch or
 * animation. The helpers share one pattern: a null root or a failed lookup ends in a null pointer
 * and the step is skipped, so callers need no checks of their own. Both putAnimation overloads
 * finish in hold, which keeps a single animation on each holder by means of a fixed tag.
 */
#include "screens/FormText.h"

#include "quillCore/AnimationPlayer.h"
#include "quillCore/UIBase.h"
#include "quillCore/component/UIButton.h"
#include "quillCore/component/UILabelFNT.h"
#include "quillCore/component/UILabelTTF.h"

namespace FormText {

namespace {
constexpr int kHeldAnimationTag = 4711; // the one animation a holder carries

qc::AnimationPlayer* hold(qc::UIBase* holder, qc::AnimationPlayer* player) {
    // Leaves before the removal below, so when the new animation cannot be made the holder keeps
    // the one it had.
    if (!holder || !player) return nullptr;
    // The old animation goes first, so that the tag names one child at a time.
    holder->removeChildByTag(kHeldAnimationTag);
    const engine::Size& box = holder->getContentSize();
    // Positions are relative to the holder, so a 200 x 100 box puts the animation at (100, 50).
    player->setPosition(box.width * 0.5f, box.height * 0.5f);
    holder->addChild(player, 5, kHeldAnimationTag);
    return player;
}
} // namespace

void setText(qc::UIBase* root, const std::string& element, const std::string& text) {
    qc::UIBase* node = root ? root->findElement(element) : nullptr;
    // Casting a null node gives null again, so a missing element falls through all three tests.
    if (auto* ttf = dynamic_cast<qc::UILabelTTF*>(node)) ttf->setString(text);
    else if (auto* fnt = dynamic_cast<qc::UILabelFNT*>(node)) fnt->setString(text);
    else if (auto* button = dynamic_cast<qc::UIButton*>(node)) button->setTitleText(text);
}

void setShown(qc::UIBase* root, const std::string& element, bool shown) {
    if (qc::UIBase* node = root ? root->findElement(element) : nullptr) node->setVisible(shown);
}

void setTouchable(qc::UIBase* root, const std::string& element, bool touchable) {
    if (auto* button = root ? root->getChildByName<qc::UIButton>(element) : nullptr) button->setEnabled(touchable);
}

qc::AnimationPlayer* putAnimation(qc::UIBase* root, const std::string& holder, const std::string& set, int number) {
    qc::UIBase* node = root ? root->findElement(holder) : nullptr;
    return node ? hold(node, qc::AnimationPlayer::create(set, number)) : nullptr;
}

qc::AnimationPlayer* putAnimation(qc::UIBase* root, const std::string& holder, const qc::AnimationID& id) {
    qc::UIBase* node = root ? root->findElement(holder) : nullptr;
    return node ? hold(node, qc::AnimationPlayer::create(id)) : nullptr;
}

void onTap(qc::UIBase* root, const std::string& element, std::function<void()> action) {
    // The action is moved into the button's callback and may run long after this call, so whatever
    // it captures must stay valid until then.
    if (auto* button = root ? root->getChildByName<qc::UIButton>(element) : nullptr)
        button->setTouchEndedCallback([action = std::move(action)](qc::UIButton*) { action(); });
}

} // namespace FormText
