// Shared by the controls that show a picture or a text: a picture stretched over its control's
// box, a text placed by its alignment, and the colour and alignment values of the form data.
#pragma once

#include "engine/Sprite.h"

namespace qc {

// Centres `sprite` in a box of `box` and scales it to fill it; a box with no area leaves the
// picture at its own size, centred at the origin of the box.
inline void fitPictureToBox(engine::Sprite* sprite, const engine::Size& box) {
    if (!sprite) return;
    const engine::Size& own = sprite->getContentSize();
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(box.width * 0.5f, box.height * 0.5f);
    if (box.width > 0.f && box.height > 0.f && own.width > 0.f && own.height > 0.f)
        sprite->setScale(box.width / own.width, box.height / own.height);
    else
        sprite->setScale(1.f);
}

// "r,g,b" to a colour; `fallback` for anything else.
engine::Color3B parseColor(const std::string& text, const engine::Color3B& fallback);
// "left" 0, "center" 1, "right" 2.
int parseAlign(const std::string& text);
// Puts a text node against the left edge, the centre or the right edge of its control's box
// (align as parseAlign gives it), centred in height.
void placeTextInBox(engine::Node* text, const engine::Size& box, int align);

} // namespace qc
