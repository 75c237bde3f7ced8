/*
 * Shows one picture over the box and keeps the two in step. A new picture or a new size leads to
 * fit, which lays the sprite over the box again, while opacity is handed on to the sprite
 * directly.
 */
#include "quillCore/component/UIBGSprite.h"

#include "engine/Sprite.h"
#include "quillCore/component/UIPictureFit.h"

namespace qc {

UIBGSprite* UIBGSprite::createWithData(const UIElementData& data) {
    auto* node = new UIBGSprite();
    node->init();
    node->autorelease();
    node->setPicture(data.picture);
    if (node->_sprite) node->_sprite->setColor(engine::Color3B(data.colorR, data.colorG, data.colorB));
    return node;
}

void UIBGSprite::setPicture(const std::string& file) {
    _picture = file;
    if (_sprite) {
        _sprite->removeFromParent();
        _sprite = nullptr;
    }
    if (file.empty()) return;
    _sprite = engine::Sprite::create(file);
    if (!_sprite) return;
    addChild(_sprite, -1);
    if (getContentSize().width <= 0.f || getContentSize().height <= 0.f) Node::setContentSize(_sprite->getContentSize());
    // The new sprite has not seen the opacity set on the box earlier, so it is copied over: a
    // picture changed on a box at 128 comes up at 128 too.
    _sprite->setOpacity(getOpacity());
    fit();
}

void UIBGSprite::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    fit();
}

void UIBGSprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

void UIBGSprite::fit() { fitPictureToBox(_sprite, getContentSize()); }

} // namespace qc
