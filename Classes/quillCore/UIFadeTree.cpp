/*
 * Fades a subtree by scaling opacities recorded beforehand. note walks the tree once and each
 * update applies a factor to that same list, so rounding never builds up and nodes added later are
 * not touched.
 */
#include "quillCore/UIFadeTree.h"

#include <algorithm>
#include <cmath>

namespace qc {

namespace {
void collect(engine::Node* node, UIFadeTree::Noted* out) {
    out->emplace_back(node, node->getOpacity());
    for (engine::Node* child : node->getChildren()) collect(child, out);
}
} // namespace

std::shared_ptr<UIFadeTree::Noted> UIFadeTree::note(engine::Node* root) {
    auto noted = std::make_shared<Noted>();
    if (root) collect(root, noted.get());
    return noted;
}

void UIFadeTree::apply(const Noted& noted, float factor) {
    factor = std::clamp(factor, 0.f, 1.f);
    // A noted 255 at factor 0.5 gives 127.5, which is rounded to 128.
    for (const auto& entry : noted)
        entry.first->setOpacity(static_cast<uint8_t>(std::lround(static_cast<float>(entry.second) * factor)));
}

UIFadeTree* UIFadeTree::create(float duration, float from, float to, std::shared_ptr<Noted> noted) {
    UIFadeTree* a = new UIFadeTree();
    a->initWithDuration(duration);
    a->_from = from;
    a->_to = to;
    a->_current = from;
    a->_noted = std::move(noted);
    a->setTag(kTag);
    a->autorelease();
    return a;
}

void UIFadeTree::update(float t) {
    // The end value is taken directly, free of float error from the interpolation.
    _current = t >= 1.f ? _to : _from + (_to - _from) * t;
    if (_noted) apply(*_noted, _current);
}

} // namespace qc
