/*
 * Turns form text into colours and alignment codes, and positions text nodes by those codes.
 */
#include "quillCore/component/UIPictureFit.h"

#include <cstdio>

namespace qc {

engine::Color3B parseColor(const std::string& text, const engine::Color3B& fallback) {
    int r = 0, g = 0, b = 0;
    char tail = 0;
    // The extra %c catches trailing text: "60,40,20" converts 3 values, "60,40,20,255" converts 4
    // and gives the fallback.
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail) != 3) return fallback;
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return fallback;
    return engine::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

int parseAlign(const std::string& text) {
    if (text == "left") return 0;
    if (text == "right") return 2;
    return 1;
}

void placeTextInBox(engine::Node* text, const engine::Size& box, int align) {
    if (!text) return;
    const float ax = align == 0 ? 0.f : align == 2 ? 1.f : 0.5f;
    // Anchor and position share one fraction: right alignment in a width of 200 puts the text's
    // right edge at 200.
    text->setAnchorPoint(engine::Vec2(ax, 0.5f));
    text->setPosition(box.width * ax, box.height * 0.5f);
}

} // namespace qc
