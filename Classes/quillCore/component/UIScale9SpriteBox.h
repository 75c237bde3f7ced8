// qc::UIScale9SpriteBox (kind 18): a picture cut in nine (corners kept, edges and middle
// stretched) so one panel picture fills boxes of any size without blurring its rim. Built from
// nine plain sprites showing parts of the picture, so every backend draws it.
// Property "insets" = "left,top,right,bottom" in picture pixels (default a third of each side).
#pragma once

#include "quillCore/UIBase.h"

namespace engine {
class Sprite;
}

namespace qc {

class UIScale9SpriteBox : public UIBase {
public:
    static UIScale9SpriteBox* createWithData(const UIElementData& data);
    void setPicture(const std::string& file);
    void setInsets(float left, float top, float right, float bottom);
    void setContentSize(const engine::Size& size) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;
    // The nine parts, row by row from the top-left (null before a picture is set).
    engine::Sprite* getPart(int index) const { return index >= 0 && index < 9 ? _parts[index] : nullptr; }

private:
    void layout();
    std::string _picture;
    engine::Rect _whole;  // the picture's rectangle in its texture
    float _left = -1.f, _top = -1.f, _right = -1.f, _bottom = -1.f;  // -1: a third of the picture
    engine::Sprite* _parts[9] = {};
};

} // namespace qc
