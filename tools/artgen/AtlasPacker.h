// Packs frame pictures into one sheet (rows of frames, tallest first, 2 px apart so that filtering
// never bleeds a neighbour in) and writes the property-list description the sprite-frame cache
// reads: frames -> name -> frame "{{x,y},{w,h}}", offset "{0,0}", rotated false, sourceSize
// "{w,h}"; metadata -> textureFileName, size. Depends on cairo.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

namespace artgen {

struct AtlasFrame {
    std::string name;               // as written in the plist (prefix already applied)
    cairo_surface_t* surface = nullptr;  // not owned
    int x = 0, y = 0;               // top-left in the sheet, set by pack()
};

class AtlasPacker {
public:
    static constexpr int kPadding = 2;

    // Places every frame; the sheet is `maxWidth` wide at most and as tall as needed. False when a
    // frame is wider than the sheet or the sheet would exceed maxSide.
    static bool pack(std::vector<AtlasFrame>* frames, int maxWidth, int maxSide, int* sheetWidth, int* sheetHeight,
                     std::string* error);
    static std::string plistText(const std::vector<AtlasFrame>& frames, const std::string& textureFileName,
                                 int sheetWidth, int sheetHeight);
    // A transparent sheet with every frame drawn at its place; the caller destroys it.
    static cairo_surface_t* compose(const std::vector<AtlasFrame>& frames, int sheetWidth, int sheetHeight);
};

} // namespace artgen
