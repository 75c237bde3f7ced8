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
    // The number for a count, index or code: clamped into [lo, hi]; not a number (NaN, no number
    // at all) gives the fallback. Files are outside data, so 1e300 must not reach an int.
    int asInt(int lo, int hi, int fallback) const;
    // The number as a float: beyond float's range it is clamped to the largest float of its sign;
    // NaN or no number gives the fallback.
    float asFloat(float fallback) const;
    // STRING text, or the text of a number; else "".
    std::string asString() const;
    bool asBool(bool fallback = false) const;
};

// False and a reason when the text is not a property list of the subset above.
bool parsePlist(const std::string& xml, PlistValue* out, std::string* error);

} // namespace engine
