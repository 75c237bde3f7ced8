/*
 * Draws a fill picture, cut to a percentage by a ProgressTimer, over an optional back picture.
 * Both are scaled to the control's box by fit(), which runs after creation and after each
 * setContentSize, while setPercent changes only the visible share of the fill.
 */
#include "quillCore/component/UIProgressBar.h"

#include <algorithm>

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "quillCore/component/UIPictureFit.h"

namespace qc {

UIProgressBar* UIProgressBar::createWithData(const UIElementData& data) {
    auto* node = new UIProgressBar();
    node->init();
    node->autorelease();
    if (!data.picture2.empty()) {
        node->_back = engine::Sprite::create(data.picture2);
        if (node->_back) node->addChild(node->_back, -1);
    }
    if (engine::Sprite* fill = data.picture.empty() ? nullptr : engine::Sprite::create(data.picture)) {
        node->_timer = engine::ProgressTimer::create(fill);
        node->_timer->setType(engine::ProgressTimer::Type::BAR);
        // The midpoint at the lower-left corner makes the bar grow from the left or the bottom;
        // the change rate below picks the axis.
        node->_timer->setMidpoint(engine::Vec2(0.f, 0.f));
        const bool vertical = data.stringProp("direction") == "vertical";
        node->_timer->setBarChangeRate(vertical ? engine::Vec2(0.f, 1.f) : engine::Vec2(1.f, 0.f));
        node->addChild(node->_timer);
        // If either side is missing, the box takes the fill picture's size. Node's version skips
        // the override, as fit() follows below.
        if (data.width <= 0.f || data.height <= 0.f) node->Node::setContentSize(fill->getContentSize());
    }
    node->setPercent(static_cast<float>(data.intProp("percent", 0)));
    node->fit();
    return node;
}

void UIProgressBar::setPercent(float percent) {
    _percent = std::clamp(percent, 0.f, 100.f);
    if (_timer) _timer->setPercentage(_percent);
}

float UIProgressBar::getPercent() const { return _percent; }

void UIProgressBar::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    fit();
}

void UIProgressBar::fit() {
    const engine::Size& box = getContentSize();
    fitPictureToBox(_back, box);
    if (_timer) {
        const engine::Size& own = _timer->getContentSize();
        _timer->setPosition(box.width * 0.5f, box.height * 0.5f);
        // A 200 x 20 fill in a 300 x 30 box is scaled by 1.5 both ways; an empty size leaves the
        // scale alone and avoids dividing by zero.
        if (own.width > 0.f && own.height > 0.f && box.width > 0.f && box.height > 0.f)
            _timer->setScale(box.width / own.width, box.height / own.height);
    }
}

} // namespace qc
