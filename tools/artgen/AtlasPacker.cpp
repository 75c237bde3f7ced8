/*
 * Lays frames out in rows on one sheet, then describes and draws that layout. Packing must succeed
 * first, because the plist text and the composed sheet both use the positions it stores in the
 * frames and the sheet size it returns. Frame sizes are read from the surfaces each time, so these
 * must stay alive and unchanged throughout; they remain the caller's.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <sstream>

namespace artgen {

namespace {

// Going character by character keeps the ampersands it adds from being escaped again. Quotes can
// stay, as the results are used only as element text, not in attributes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

} // namespace

bool AtlasPacker::pack(std::vector<AtlasFrame>* frames, int maxWidth, int maxSide, int* sheetWidth, int* sheetHeight,
                       std::string* error) {
    // Sorting pointers leaves the caller's vector in its own order while positions are still
    // written into its frames.
    std::vector<AtlasFrame*> order;
    for (AtlasFrame& f : *frames)
        order.push_back(&f);
    // Tallest first, then by name, so the same recipes always give the same sheet.
    std::stable_sort(order.begin(), order.end(), [](const AtlasFrame* a, const AtlasFrame* b) {
        int ha = cairo_image_surface_get_height(a->surface), hb = cairo_image_surface_get_height(b->surface);
        return ha != hb ? ha > hb : a->name < b->name;
    });
    int x = kPadding, y = kPadding, rowHeight = 0, usedWidth = 0;
    for (AtlasFrame* f : order) {
        int w = cairo_image_surface_get_width(f->surface), h = cairo_image_surface_get_height(f->surface);
        // Checked against an empty row, so a frame that passes is sure to fit once it is moved to
        // a new one.
        if (w + 2 * kPadding > maxWidth) {
            *error = "frame " + f->name + " is wider than the atlas";
            return false;
        }
        // Were the padding 2 and the limit 100, a 60 px frame would sit at x 2 and move x to 64. A
        // 40 px frame would then need 64 + 40 + 2 = 106, so it starts a new row at x 2, and after
        // a row 30 px high y goes from 2 to 34.
        if (x + w + kPadding > maxWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        f->x = x;
        f->y = y;
        x += w + kPadding;
        rowHeight = std::max(rowHeight, h);
        // x already includes the padding after the frame, so the widest row gives the sheet width
        // with its right margin.
        usedWidth = std::max(usedWidth, x);
    }
    int height = y + rowHeight + kPadding;
    // Only the height needs this check, as rows never pass maxWidth. On failure the sheet size is
    // left unset, though frames may already have new positions.
    if (height > maxSide) {
        *error = "atlas would be " + std::to_string(height) + " px tall, more than " + std::to_string(maxSide);
        return false;
    }
    *sheetWidth = std::max(usedWidth, 1);
    *sheetHeight = std::max(height, 1);
    return true;
}

std::string AtlasPacker::plistText(const std::vector<AtlasFrame>& frames, const std::string& textureFileName,
                                   int sheetWidth, int sheetHeight) {
    std::vector<const AtlasFrame*> byName;
    for (const AtlasFrame& f : frames)
        byName.push_back(&f);
    // Sorting by name makes the text independent of the order in which the frames were drawn.
    std::sort(byName.begin(), byName.end(), [](const AtlasFrame* a, const AtlasFrame* b) { return a->name < b->name; });
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    o << "    <key>frames</key>\n    <dict>\n";
    for (const AtlasFrame* f : byName) {
        int w = cairo_image_surface_get_width(f->surface), h = cairo_image_surface_get_height(f->surface);
        o << "        <key>" << xmlEscape(f->name) << "</key>\n        <dict>\n";
        o << "            <key>frame</key>\n            <string>{{" << f->x << "," << f->y << "},{" << w << "," << h
          << "}}</string>\n";
        // Frames are placed whole and upright, so the offset is zero, nothing is rotated and the
        // source size equals the frame size.
        o << "            <key>offset</key>\n            <string>{0,0}</string>\n";
        o << "            <key>rotated</key>\n            <false/>\n";
        o << "            <key>sourceSize</key>\n            <string>{" << w << "," << h << "}</string>\n";
        o << "        </dict>\n";
    }
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    o << "        <key>size</key>\n        <string>{" << sheetWidth << "," << sheetHeight << "}</string>\n";
    o << "        <key>textureFileName</key>\n        <string>" << xmlEscape(textureFileName) << "</string>\n";
    o << "    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

// The caller must destroy the returned sheet. A new ARGB32 surface starts fully transparent, so
// the padding between frames stays clear.
cairo_surface_t* AtlasPacker::compose(const std::vector<AtlasFrame>& frames, int sheetWidth, int sheetHeight) {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    for (const AtlasFrame& f : frames) {
        // The offset puts the frame's top left corner at its packed position. Outside the frame
        // the source is transparent, so painting the whole sheet leaves the other frames as they
        // were.
        cairo_set_source_surface(cr, f.surface, f.x, f.y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return sheet;
}

} // namespace artgen
