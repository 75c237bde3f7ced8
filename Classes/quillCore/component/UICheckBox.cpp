/*
 * A two-state switch that keeps its state in _selected and draws it through showState. Code sets
 * the state with setSelected, which is silent; a tap goes through the same method and then reports
 * to the change call-back. The touch listener lives from onEnter to onExit.
 */
#include "quillCore/component/UICheckBox.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Sprite.h"
#include "quillCore/component/UIPictureFit.h"

namespace qc {

UICheckBox* UICheckBox::createWithData(const UIElementData& data) {
    auto* node = new UICheckBox();
    node->init();
    node->autorelease();
    node->_off = data.picture;
    // Without a second picture both states share the first, so the switch still works but looks
    // the same on and off.
    node->_on = data.picture2.empty() ? data.picture : data.picture2;
    node->_selected = data.intProp("checked", 0) != 0;
    node->showState();
    return node;
}

void UICheckBox::setSelected(bool selected) {
    _selected = selected;
    showState();
}

void UICheckBox::showState() {
    const std::string& file = _selected ? _on : _off;
    if (file.empty()) return;
    if (!_sprite) {
        _sprite = engine::Sprite::create(file);
        if (!_sprite) return;
        addChild(_sprite, -1);
        // Only the first picture can give the box its size; later ones are fitted to the box as it
        // stands.
        if (getContentSize().width <= 0.f || getContentSize().height <= 0.f) Node::setContentSize(_sprite->getContentSize());
    } else {
        _sprite->setTexture(file);
    }
    fitPictureToBox(_sprite, getContentSize());
}

void UICheckBox::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    fitPictureToBox(_sprite, size);
}

void UICheckBox::onEnter() {
    UIBase::onEnter();
    if (_listener) return;
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return _enabled && isShownOnScreen() && hitTest(touch->getLocation());
    };
    l->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (!_enabled || !hitTest(touch->getLocation())) return;
        // The call-back may remove this box from its form, so a reference is held until the
        // handler ends. The state is flipped first, so isSelected already agrees with the value
        // passed.
        engine::RefPtr<UICheckBox> keep(this);
        setSelected(!_selected);
        if (_onChange) _onChange(this, _selected);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    _listener = l;
}

void UICheckBox::onExit() {
    if (_listener) {
        if (engine::Director* d = engine::Director::peekInstance()) d->getEventDispatcher()->removeEventListener(_listener);
        // Cleared so that onEnter registers a fresh listener if the box comes back.
        _listener = nullptr;
    }
    UIBase::onExit();
}

} // namespace qc
