#include "quillCore/component/UILabelFNT.h"

#include "engine/Label.h"
#include "engine/base/Log.h"
#include "quillCore/MultiLanguageManager.h"
#include "quillCore/component/UIPictureFit.h"

namespace qc {

UILabelFNT* UILabelFNT::createWithData(const UIElementData& data) {
    const int w = data.glyphWidth > 0 ? data.glyphWidth : 24, h = data.glyphHeight > 0 ? data.glyphHeight : 32;
    const int start = data.glyphStart >= 0 ? data.glyphStart : '0';
    // The form data may name no font picture; such a label has nothing to draw its digits with and
    // is left out of its form (with its children) rather than built around a missing label.
    engine::Label* label = engine::Label::createWithCharMap(data.font, w, h, start);
    if (!label) {
        engine::logAt(engine::LogLevel::Warn, "bitmap-font label %s has no font picture; left out", data.name.c_str());
        return nullptr;
    }
    auto* node = new UILabelFNT();
    node->init();
    node->autorelease();
    node->_label = label;
    node->addChild(node->_label);
    node->_align = parseAlign(data.stringProp("align", "center"));
    node->_label->setColor(engine::Color3B(data.colorR, data.colorG, data.colorB));
    node->setString(data.text);
    return node;
}

void UILabelFNT::setString(const std::string& text) {
    _label->setString(MultiLanguageManager::getInstance()->getString(text));
    if (getContentSize().width <= 0.f && getContentSize().height <= 0.f) Node::setContentSize(_label->getContentSize());
    place();
}

const std::string& UILabelFNT::getString() const { return _label->getString(); }

void UILabelFNT::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    place();
}

void UILabelFNT::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_label) _label->setOpacity(opacity);
}

void UILabelFNT::place() {
    placeTextInBox(_label, getContentSize(), _align);
}

} // namespace qc
