// qc::UILabelFNT (kind 3): a number (or any short text) in a bitmap font: a picture of equally
// wide glyphs from a first character on (the element's three extra values), centred in its box
// unless property "align" says left or right. Texts go through MultiLanguageManager::getString.
#pragma once

#include "quillCore/UIBase.h"

namespace engine {
class Label;
}

namespace qc {

class UILabelFNT : public UIBase {
public:
    static UILabelFNT* createWithData(const UIElementData& data);
    void setString(const std::string& text);
    const std::string& getString() const;
    engine::Label* getLabel() const { return _label; }
    void setContentSize(const engine::Size& size) override;
    void setOpacity(uint8_t opacity) override;

private:
    void place();
    engine::Label* _label = nullptr;  // child
    int _align = 1;
};

} // namespace qc
