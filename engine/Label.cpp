// Label; see Label.h for the headless size estimate.
#include "engine/Label.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

namespace {
// Code points per line (UTF-8 continuation bytes are not counted); the widest line and the count.
void measure(const std::string& text, size_t* widest, size_t* lines) {
    // Holds the length of the line being read. Empty text leaves widest at 0 but still counts as
    // one line.
    size_t current = 0;
    *widest = 0;
    *lines = 1;
    for (unsigned char c : text) {
        // A newline closes the current line and opens another even at the end of the text: "ab\n"
        // measures as 2 wide and 2 lines.
        if (c == '\n') {
            *widest = std::max(*widest, current);
            current = 0;
            ++*lines;
        } else if ((c & 0xC0) != 0x80) {
            // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character
            // adds 1, not 2.
            ++current;
        }
    }
    *widest = std::max(*widest, current);
}
} // namespace

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (fontFile.empty()) return nullptr;
    Label* label = new Label();
    label->_kind = Kind::TTF;
    label->_fontFile = fontFile;
    label->_fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_text = text;
    // Must follow the assignments above, since the size depends on kind, text, font size and
    // dimensions.
    label->updateSize();
    label->autorelease();
    return label;
}

// An empty font name is accepted here, unlike in createWithTTF, and create() relies on that.
Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
    Label* label = new Label();
    label->_kind = Kind::SYSTEM_FONT;
    label->_fontFile = font;
    label->_fontSize = fontSize;
    label->_text = text;
    label->updateSize();
    label->autorelease();
    return label;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar) {
    // Cell sizes must be positive because they multiply directly into the content size.
    if (charMapFile.empty() || itemWidth <= 0 || itemHeight <= 0) return nullptr;
    Label* label = new Label();
    label->_kind = Kind::CHAR_MAP;
    label->_fontFile = charMapFile;
    label->_itemWidth = itemWidth;
    label->_itemHeight = itemHeight;
    label->_startChar = startChar;
    // Only gives getFontSize a meaningful value; the size of a character map is computed from the
    // cell size.
    label->_fontSize = static_cast<float>(itemHeight);
    label->updateSize();
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    // Unchanged text needs no new measurement.
    if (text == _text) return;
    _text = text;
    updateSize();
}

void Label::setFontSize(float size) {
    _fontSize = size;
    updateSize();
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(width, height);
    updateSize();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    _outlineColor = color;
    // Zero and negative sizes, including the default -1, become 1, so the outline always counts as
    // enabled after this call.
    _outlineSize = outlineSize > 0 ? outlineSize : 1;
    updateSize();
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    (void)color;
    (void)offset;
    _shadow = true;
}

void Label::disableEffect() {
    _outlineSize = 0;
    _shadow = false;
    // Only the outline affects the size; the shadow takes no part in it.
    updateSize();
}

// Every setter that changes an input of the size ends here, so the content size stays in step with
// the text and style.
void Label::updateSize() {
    size_t widest = 0, lines = 1;
    measure(_text, &widest, &lines);
    Size size;
    if (_kind == Kind::CHAR_MAP) {
        size = Size(static_cast<float>(widest) * _itemWidth, static_cast<float>(lines) * _itemHeight);
    } else {
        float outline = 2.f * static_cast<float>(_outlineSize);
        // The outline adds its thickness on both sides: "Hi" at font size 10 with outline 2 is 12
        // + 4 = 16 wide and 12 + 4 = 16 high. Empty text has no width but keeps the height of one
        // line.
        size = Size(widest * _fontSize * 0.6f + (widest ? outline : 0.f), lines * _fontSize * 1.2f + outline);
    }
    // A positive dimension replaces the estimate on its own axis; zero leaves that axis measured.
    if (_dimensions.width > 0.f) size.width = _dimensions.width;
    if (_dimensions.height > 0.f) size.height = _dimensions.height;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) { renderer.drawLabel(*this, nodeToWorld); }

} // namespace engine
