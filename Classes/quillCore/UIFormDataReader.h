// Reader of "UI/uiform.bin", the form data: which elements each form has, their parents, kinds,
// places, sizes, pictures, texts and enter animations.
//
// Layout (every number a big-endian 16-bit value read with ReadJInt16, every string a ReadJInt16
// byte count and that many bytes of UTF-8):
//   string table:     count S (0..32767), then S strings (pictures, texts and fonts, by index)
//   animation list:   count A, then per entry a count n (0..64) of 16-bit values (frame counts;
//                     not kept) and one string (an animation file)
//   forms:            count F, then per form:
//                       element count E (0..2000), the form name (not empty, at most 64 bytes),
//                       then per element: its name (not empty), its parent's name (empty for a top
//                       element, else an earlier element of the same form), 22 values, and 3 more
//                       values when the first value (the kind) is 3 (bitmap-font label: glyph
//                       width, glyph height, first character)
// The 22 values of an element:
//    0 kind (0..22, UIControlKind)        11 text: string index or -1
//    1 x  2 y (design units, in the       12 font: string index or -1
//      parent's space, origin bottom-left) 13 font size (1..400)
//    3 width  4 height (0..4096; 0 = own)  14 15 16 colour red, green, blue (0..255)
//    5 anchor x  6 anchor y (percent)      17 opacity (0..255)
//    7 z-order                             18 scale in percent (1..1000)
//    8 flags: 1 visible, 2 touchable       19 enter animation (0..6, UIEnterAnimation)
//    9 picture: string index or -1         20 enter delay in hundredths of a second (0..1000)
//   10 second picture: string index or -1  21 animation: animation-list index or -1
// Every element holds its own copies of the table strings it names, so the reader caps what those
// copies take in all (kMaxTextBytes): a 2-byte index naming a long string could otherwise make a
// small file ask for gigabytes.
// Whatever breaks a limit or ends early stops the reading: the forms read whole before the
// break are kept and one line is logged. A file that cannot be opened logs "LoadFile :%s Failed!".
// Depends on: InputStream, UIFormData, engine logging.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "quillCore/UIFormData.h"

namespace qc {

class InputStream;

struct UIFormFile {
    std::vector<std::string> strings;
    std::vector<std::string> animations;  // animation list, by index
    std::map<std::string, UIFormData> forms;
    std::vector<std::string> formOrder;   // names in file order
};

class UIFormDataReader {
public:
    static constexpr int kValueCount = 22;
    static constexpr int kMaxElements = 2000;
    static constexpr int kMaxNameBytes = 64;
    // What the elements' copies of pictures, texts, fonts and animation files may take in all (a
    // string's own size plus its bytes per copy): the game's forms take well under 1 MiB.
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;
    // What one element's copies count against kMaxTextBytes (the form compiler checks the same).
    static size_t copiedTextBytes(const UIElementData& e);

    // False when nothing could be read (missing file, or a break before the first form); `out`
    // keeps what was read up to a break either way.
    static bool readFile(const std::string& path, UIFormFile* out);
    static bool read(InputStream& in, const std::string& label, UIFormFile* out);
};

} // namespace qc
