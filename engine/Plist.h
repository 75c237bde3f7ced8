// A reader for XML property lists, the format of sprite atlases and particle files.
//
// Read: the XML prolog, a DOCTYPE and comments are skipped; the root is <plist> holding one value,
// or a bare value. Values: <dict> (<key> then value, repeated), <array>, <string> (also empty
// <string/>), <integer>, <real>, <true/>, <false/>; <date> and <data> are kept as strings.
// Entities &amp; &lt; &gt; &quot; &apos; are decoded. Nesting deeper than 64 levels, an unknown
// element, a dict key without a value, or text after the root is refused with a reason.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Type { STRING, INTEGER, REAL, BOOL, DICT, ARRAY };
    Type type = Type::STRING;
    std::string text;  // STRING, and the source text of INTEGER and REAL
    double number = 0.0;
    bool boolean = false;
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    const PlistValue* find(const std::string& key) const;
    // A number from INTEGER, REAL, BOOL, or a STRING that holds one; else the fallback.
    double asNumber(double fallback = 0.0) const;
    // STRING text, or the text of a number; else "".
    std::string asString() const;
    bool asBool(bool fallback = false) const;
};

// False and a reason when the text is not a property list of the subset above.
bool parsePlist(const std::string& xml, PlistValue* out, std::string* error);

} // namespace engine
