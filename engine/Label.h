// Label: a line (or lines) of text, drawn from a TTF font with an optional outline, or from a
// bitmap character map (a picture of equally wide glyphs starting at a given character, used for
// numbers). Headless keeps the text and estimates the size: TTF glyphs 0.6 x font size wide and
// lines 1.2 x font size high (widest line wins; UTF-8 counted by code points); a character map is
// exactly itemWidth per character and itemHeight high. Anchor (0.5, 0.5).
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    enum class Kind { TTF, SYSTEM_FONT, CHAR_MAP };

    // Null when the font file name is empty.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize);
    // Glyphs are the characters startChar, startChar + 1, ... in one row of the picture.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    static Label* create() { return createWithSystemFont("", "", 12.f); }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Kind getKind() const { return _kind; }
    const std::string& getFontFile() const { return _fontFile; }
    float getFontSize() const { return _fontSize; }
    void setFontSize(float size);
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartChar() const { return _startChar; }

    void enableOutline(const Color4B& color, int outlineSize = -1);
    void disableEffect();
    bool isOutlineEnabled() const { return _outlineSize > 0; }
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2));
    bool isShadowEnabled() const { return _shadow; }

    // The text colour (the node colour tints it further).
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment h) { _hAlignment = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { _hAlignment = h; _vAlignment = v; }
    void setHorizontalAlignment(TextHAlignment h) { _hAlignment = h; }
    void setVerticalAlignment(TextVAlignment v) { _vAlignment = v; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    Label();

protected:

private:
    void updateSize();

    Kind _kind = Kind::SYSTEM_FONT;
    std::string _text;
    std::string _fontFile;
    float _fontSize = 12.f;
    int _itemWidth = 0, _itemHeight = 0, _startChar = 0;
    int _outlineSize = 0;
    Color4B _outlineColor{0, 0, 0, 255};
    bool _shadow = false;
    Color4B _textColor{255, 255, 255, 255};
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
};

} // namespace engine
