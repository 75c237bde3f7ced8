// qc::UIBGSprite (kind 22): a picture stretched over the element's box, or, without a picture, a
// plain box that holds other elements.
#pragma once

#include "quillCore/UIBase.h"

namespace engine {
class Sprite;
}

namespace qc {

class UIBGSprite : public UIBase {
public:
    static UIBGSprite* createWithData(const UIElementData& data);
    // Shows `file` over the box (an empty name shows nothing). The box keeps its size; a box
    // without one takes the picture's.
    void setPicture(const std::string& file);
    const std::string& getPicture() const { return _picture; }
    engine::Sprite* getSprite() const { return _sprite; }
    void setContentSize(const engine::Size& size) override;
    void setOpacity(uint8_t opacity) override;

private:
    void fit();
    std::string _picture;
    engine::Sprite* _sprite = nullptr;  // child
};

} // namespace qc
