/*
 * Shows one text, looked up through MultiLanguageManager, in an engine label that is a child of
 * the control. createWithData styles the label first and sets the text last, so the label already
 * has its font, outline and wrapping when setString measures it. setString and setContentSize both
 * end in place(), because the label's position depends on the box.
 */
#include "quillCore/component/UILabelTTF.h"

#include "engine/Label.h"
#include "quillCore/MultiLanguageManager.h"
#include "quillCore/component/UIPictureFit.h"

namespace qc {

bool UILabelTTF::_isGlobalUseSystemFontEnable = false;

UILabelTTF* UILabelTTF::createWithData(const UIElementData& data) {
    auto* node = new UILabelTTF();
    node->init();
    node->autorelease();
    const float size = static_cast<float>(data.fontSize);
    const std::string font = data.font.empty() ? kDefaultFont : data.font;
    node->_label = _isGlobalUseSystemFontEnable ? engine::Label::createWithSystemFont("", font, size)
                                                : engine::Label::createWithTTF("", font, size);
    node->addChild(node->_label);
    node->_align = parseAlign(data.stringProp("align", "center"));
    node->_label->setTextColor(engine::Color4B(data.colorR, data.colorG, data.colorB, 255));
    const int outline = data.intProp("outline", 0);
    if (outline > 0) {
        // A missing or malformed outlineColor gives the brown 60,40,20.
        engine::Color3B c = parseColor(data.stringProp("outlineColor"), engine::Color3B(60, 40, 20));
        node->_label->enableOutline(engine::Color4B(c.r, c.g, c.b, 255), outline);
    }
    if (data.intProp("shadow", 0) != 0) node->_label->enableShadow();
    const int wrap = data.intProp("wrap", 0);
    // Wrapping needs a width to wrap at; without one the property has no effect.
    if (wrap > 0 && data.width > 0.f) {
        node->_label->setDimensions(data.width, data.height);
        node->_label->setAlignment(node->_align == 0   ? engine::TextHAlignment::LEFT
                                   : node->_align == 2 ? engine::TextHAlignment::RIGHT
                                                       : engine::TextHAlignment::CENTER,
                                   engine::TextVAlignment::CENTER);
    }
    node->setString(data.text);
    return node;
}

void UILabelTTF::setString(const std::string& text) {
    _label->setString(MultiLanguageManager::getInstance()->getString(text));
    // Only a box with neither width nor height takes the label's size. Node's version is called
    // directly because the override would run place() an extra time.
    if (getContentSize().width <= 0.f && getContentSize().height <= 0.f) Node::setContentSize(_label->getContentSize());
    place();
}

// Returns the looked-up text on the label, not the string passed to setString.
const std::string& UILabelTTF::getString() const { return _label->getString(); }

void UILabelTTF::setTextColor(const engine::Color3B& color) {
    _label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
}

void UILabelTTF::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    place();
}

void UILabelTTF::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // The label is created after init(), so it can still be null here.
    if (_label) _label->setOpacity(opacity);
}

void UILabelTTF::place() {
    placeTextInBox(_label, getContentSize(), _align);
}

} // namespace qc
