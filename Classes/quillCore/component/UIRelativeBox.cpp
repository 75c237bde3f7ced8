#include "quillCore/component/UIRelativeBox.h"

#include "engine/Director.h"
#include "quillCore/UIManager.h"

namespace qc {

UIRelativeBox* UIRelativeBox::createWithData(const UIElementData& data) {
    (void)data;
    auto* node = new UIRelativeBox();
    node->init();
    node->autorelease();
    return node;
}

void UIRelativeBox::relayout() {
    const engine::Size design = UIManager::getInstance()->getFormSize();
    engine::Size visible = design;
    engine::Vec2 origin;
    if (engine::Director* d = engine::Director::peekInstance()) {
        const engine::Size v = d->getVisibleSize();
        if (v.width > 0.f && v.height > 0.f) {
            visible = v;
            origin = d->getVisibleOrigin();
        }
    }
    // The box sits over the visible screen, given in the form's space (the form's origin is
    // the design frame's corner).
    setAnchorPoint(engine::Vec2::ZERO);
    setPosition(origin);
    Node::setContentSize(visible);
    const float dw = visible.width - design.width, dh = visible.height - design.height;
    for (engine::Node* child : getChildren()) {
        auto* ui = dynamic_cast<UIBase*>(child);
        const UIElementData* data = ui ? ui->getElementData() : nullptr;
        if (!data) continue;
        const std::string dock = data->stringProp("dock");
        // Design places are in the 720 x 1280 frame; a child without "dock" stays where the
        // frame (centred on the screen) puts it.
        float x = data->x - origin.x, y = data->y - origin.y;
        if (!dock.empty()) {
            x = data->x;
            y = data->y;
            const bool top = dock.find("top") != std::string::npos, bottom = dock.find("bottom") != std::string::npos;
            const bool left = dock.find("left") != std::string::npos, right = dock.find("right") != std::string::npos;
            if (top) y += dh;
            else if (!bottom) y += dh * 0.5f;
            if (right) x += dw;
            else if (!left) x += dw * 0.5f;
        }
        ui->setPosition(x, y);
    }
}

} // namespace qc
