#include "quillCore/component/UIClipBox.h"

#include "engine/Renderer.h"

namespace qc {

UIClipBox* UIClipBox::createWithData(const UIElementData& data) {
    auto* node = new UIClipBox();
    node->init();
    node->autorelease();
    node->_clipping = data.intProp("clip", 1) != 0;
    return node;
}

void UIClipBox::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (!_clipping || !isVisible()) {
        UIBase::visit(renderer, parentToWorld);
        return;
    }
    // The box's corners in the world; a turned box clips to its upright bounds.
    const engine::AffineTransform t = parentToWorld * getNodeToParentTransform();
    const engine::Size& s = getContentSize();
    renderer.pushClipRect(t.applyToRect(engine::Rect(0.f, 0.f, s.width, s.height)));
    UIBase::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

} // namespace qc
