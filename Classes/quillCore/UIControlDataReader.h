// Reader of "UI/uicontrol.bin", the controls' extra properties (what the 22 values of the form
// data have no room for: action steps, list items, nine-slice insets, outline, alignment, ...).
//
// Layout (numbers big-endian, read with ReadJInt16 / ReadJInt32; strings ReadStringUTF8):
//   count F of forms, then per form:
//     the form name, a count C of controls (0..2000), then per control:
//       its element index in the form (0-based, the order of "UI/uiform.bin"), its name (checked
//       against that element when the two files are joined), a count V of typed values
//       (0..64), then per value: its type (1 = a 32-bit integer, 2 = a string), its key (not
//       empty), and the value itself (ReadJInt32 or ReadStringUTF8)
// A break (end of data, a count or type out of range) stops the reading: the forms read whole
// before it are kept and one line is logged. A file that cannot be opened logs
// "LoadFile :%s Failed!".
// Depends on: InputStream, UIFormData, engine logging.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "quillCore/UIFormData.h"

namespace qc {

class InputStream;

struct UIControlProps {
    int elementIndex = 0;
    std::string name;
    std::map<std::string, UIControlValue> props;
};

// Per form name, its controls with properties.
using UIControlFile = std::map<std::string, std::vector<UIControlProps>>;

class UIControlDataReader {
public:
    static constexpr int kMaxControls = 2000;
    static constexpr int kMaxValues = 64;

    static bool readFile(const std::string& path, UIControlFile* out);
    static bool read(InputStream& in, const std::string& label, UIControlFile* out);
    // Puts the properties onto the elements they belong to. A control whose index is past its
    // form's elements, or whose name differs from the element's, is skipped with a log line.
    static void join(const UIControlFile& controls, std::map<std::string, UIFormData>* forms);
};

} // namespace qc
