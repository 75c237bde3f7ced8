/*
 * Stretches a picture over a box while its corners keep their size, using nine sprites of the same
 * file that each show one cell of a 3 x 3 grid. setPicture creates the sprites and remembers the
 * full texture rectangle in _whole; layout() then cuts and places them, and runs again whenever
 * the insets or the box change. Until there is a picture, layout() does nothing, so insets and
 * size may be set first.
 */
#include "quillCore/component/UIScale9SpriteBox.h"

#include <algorithm>
#include <cstdio>

#include "engine/Sprite.h"

namespace qc {

UIScale9SpriteBox* UIScale9SpriteBox::createWithData(const UIElementData& data) {
    auto* node = new UIScale9SpriteBox();
    node->init();
    node->autorelease();
    float l = -1, t = -1, r = -1, b = -1;
    const std::string insets = data.stringProp("insets");
    if (!insets.empty() && std::sscanf(insets.c_str(), "%f,%f,%f,%f", &l, &t, &r, &b) == 4)
        node->setInsets(l, t, r, b);
    node->setPicture(data.picture);
    node->setColor(engine::Color3B(data.colorR, data.colorG, data.colorB));
    return node;
}

void UIScale9SpriteBox::setPicture(const std::string& file) {
    _picture = file;
    for (engine::Sprite*& part : _parts) {
        if (part) part->removeFromParent();
        part = nullptr;
    }
    if (file.empty()) return;
    for (engine::Sprite*& part : _parts) {
        part = engine::Sprite::create(file);
        if (!part) return;
        part->setAnchorPoint(engine::Vec2::ZERO);
        addChild(part, -1);
    }
    // Kept because layout() narrows each sprite's texture rectangle; later cuts must start from
    // the full picture.
    _whole = _parts[0]->getTextureRect();
    if (getContentSize().width <= 0.f || getContentSize().height <= 0.f) Node::setContentSize(_parts[0]->getContentSize());
    // The new sprites take over the opacity and colour the control already has.
    setOpacity(getOpacity());
    setColor(getColor());
    layout();
}

void UIScale9SpriteBox::setInsets(float left, float top, float right, float bottom) {
    _left = left;
    _top = top;
    _right = right;
    _bottom = bottom;
    layout();
}

void UIScale9SpriteBox::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    layout();
}

void UIScale9SpriteBox::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (engine::Sprite* part : _parts)
        if (part) part->setOpacity(opacity);
}

void UIScale9SpriteBox::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    for (engine::Sprite* part : _parts)
        if (part) part->setColor(color);
}

void UIScale9SpriteBox::layout() {
    if (!_parts[0]) return;
    // The picture's whole rectangle in its texture (y down), cut in three columns and three rows.
    const engine::Rect whole = _whole;
    const float pw = whole.size.width, ph = whole.size.height;
    if (pw <= 0.f || ph <= 0.f) return;
    // A negative inset means a third of the picture: a width of 90 gives 30.
    float l = _left >= 0.f ? _left : pw / 3.f, r = _right >= 0.f ? _right : pw / 3.f;
    float t = _top >= 0.f ? _top : ph / 3.f, b = _bottom >= 0.f ? _bottom : ph / 3.f;
    // Limiting each inset to half the picture keeps the middle column and row from becoming
    // negative.
    l = std::min(l, pw * 0.5f);
    r = std::min(r, pw * 0.5f);
    t = std::min(t, ph * 0.5f);
    b = std::min(b, ph * 0.5f);
    const engine::Size& box = getContentSize();
    // A box smaller than the two corners together shrinks the corners alike.
    const float kx = (l + r) > box.width && l + r > 0.f ? box.width / (l + r) : 1.f;
    const float ky = (t + b) > box.height && t + b > 0.f ? box.height / (t + b) : 1.f;
    const float srcX[4] = {0.f, l, pw - r, pw};
    const float srcY[4] = {0.f, t, ph - b, ph};  // from the top
    // For a picture 90 wide with insets of 30 in a box of 300, srcX is 0, 30, 60, 90 and dstX is
    // 0, 30, 270, 300, so the middle column stretches from 30 to 240.
    const float dstX[4] = {0.f, l * kx, box.width - r * kx, box.width};
    const float dstY[4] = {box.height, box.height - t * ky, b * ky, 0.f};  // from the top, y up
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            engine::Sprite* part = _parts[row * 3 + col];
            const float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            const float dw = dstX[col + 1] - dstX[col], dh = dstY[row] - dstY[row + 1];
            // Empty cells are hidden, which also keeps zero out of the divisions below. A later
            // layout() shows them again once they have an area.
            if (sw <= 0.f || sh <= 0.f || dw <= 0.f || dh <= 0.f) {
                part->setVisible(false);
                continue;
            }
            part->setVisible(true);
            part->setTextureRect(engine::Rect(whole.origin.x + srcX[col], whole.origin.y + srcY[row], sw, sh));
            // The anchor is the lower-left corner, so the cell's lower edge, dstY[row + 1], is
            // used.
            part->setPosition(dstX[col], dstY[row + 1]);
            part->setScale(dw / sw, dh / sh);
        }
    }
}

} // namespace qc
