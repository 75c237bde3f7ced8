/*
 * Builds a box that shows a looping animation or, when no set is named, a still picture. The
 * creator picks between the two, and playAnimation can swap the animation later, keeping at most
 * one player as a child.
 */
#include "quillCore/component/UIAniBox.h"

#include "engine/Sprite.h"
#include "quillCore/AnimationPlayer.h"
#include "quillCore/component/UIPictureFit.h"

namespace qc {

UIAniBox* UIAniBox::createWithData(const UIElementData& data) {
    auto* node = new UIAniBox();
    node->init();
    node->autorelease();
    // "anim" wins over "animFile", which is only the fallback; if both are empty the still picture
    // is tried.
    const std::string set = data.stringProp("anim", data.stringProp("animFile"));
    if (!set.empty()) {
        node->playAnimation(set, data.intProp("animNo", 0));
    } else if (!data.picture.empty()) {
        if (engine::Sprite* still = engine::Sprite::create(data.picture)) {
            node->addChild(still, -1);
            if (data.width <= 0.f || data.height <= 0.f) node->Node::setContentSize(still->getContentSize());
            fitPictureToBox(still, engine::Size(data.width, data.height));
            // The box has just taken the picture's size, so its centre is half of that: a 100 by
            // 60 picture goes to (50, 30).
            if (data.width <= 0.f || data.height <= 0.f) still->setPosition(still->getContentSize().width * 0.5f, still->getContentSize().height * 0.5f);
        }
    }
    return node;
}

void UIAniBox::playAnimation(const std::string& setName, int number) {
    if (_player) {
        _player->removeFromParent();
        _player = nullptr;
    }
    _player = AnimationPlayer::create(setName, number);
    if (!_player) return;
    addChild(_player);
    _player->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    _player->playLoop();
}

} // namespace qc
