// qc::UILabelTTF (kind 2): a line of text in a TTF font, placed inside the element's box by its
// alignment (property "align" = left, center or right; default center) with an optional outline
// (properties "outline" = width, "outlineColor" = "r,g,b"). Every text goes through
// MultiLanguageManager::getString. With _isGlobalUseSystemFontEnable set (start-up sets it) every
// label draws in the system font instead of its own.
#pragma once

#include "quillCore/UIBase.h"

namespace engine {
class Label;
}

namespace qc {

class UILabelTTF : public UIBase {
public:
    static bool _isGlobalUseSystemFontEnable;
    static constexpr const char* kDefaultFont = "fonts/san.ttf";

    static UILabelTTF* createWithData(const UIElementData& data);
    void setString(const std::string& text);
    const std::string& getString() const;
    void setTextColor(const engine::Color3B& color);
    engine::Label* getLabel() const { return _label; }
    void setContentSize(const engine::Size& size) override;
    void setOpacity(uint8_t opacity) override;

private:
    void place();
    engine::Label* _label = nullptr;  // child
    int _align = 1;                   // 0 left, 1 centre, 2 right
};

} // namespace qc
