/*
 * Turns forms and action templates held in memory into three binary files of big-endian 16-bit
 * numbers, 32-bit numbers and length-prefixed strings. Bytes appends the raw values, while Tables
 * gives each distinct picture, text, font and animation name an index. The form writer builds its
 * records in a separate buffer, because the tables stand first in the file but are complete only
 * after the last element. The control writer stores the free properties that the form file has no
 * room for. Each writer returns false with a reason at the first bad value, and the output is
 * meaningful only after true.
 */
#include "FormBinary.h"

#include <cmath>
#include <map>

#include "quillCore/ActionDataManager.h"
#include "quillCore/UIControlDataReader.h"
#include "quillCore/UIFormDataReader.h"

namespace formc {

namespace {

// Appends to a vector it only refers to, so that vector must outlive it. i16 keeps the low 16 bits
// without any check, so a range has to be tested before the call; -1 becomes ff ff.
struct Bytes {
    std::vector<unsigned char>& out;
    void i16(int v) {
        out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
        out.push_back(static_cast<unsigned char>(v & 0xff));
    }
    void i32(int v) {
        // Shifting the unsigned form gives negative numbers their two's complement bytes; 258 is
        // written as 00 00 01 02.
        const unsigned u = static_cast<unsigned>(v);
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>((u >> s) & 0xff));
    }
    // The prefix counts bytes, not characters, and no terminator follows.
    void str(const std::string& s) {
        i16(static_cast<int>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
};

// The largest length that a signed 16-bit prefix can hold.
constexpr size_t kMaxStringBytes = 32767;

// Rounds to the nearest whole percent, halves away from zero: 0.5 gives 50 and 0.125 gives 13.
int percent(float v) { return static_cast<int>(std::lround(v * 100.f)); }

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The string table and the animation list, in order of first use.
struct Tables {
    std::vector<std::string> strings;
    std::map<std::string, int> stringIndex;
    std::vector<std::string> animations;
    std::map<std::string, int> animationIndex;
    // Returns the position of s in strings, adding it on first use: "a", "b", "a" give 0, 1, 0. An
    // empty string takes no entry and gives -1. The positions go into the records, so the list
    // must be written in this same order.
    int string(const std::string& s) {
        if (s.empty()) return -1;
        auto it = stringIndex.find(s);
        if (it != stringIndex.end()) return it->second;
        int i = static_cast<int>(strings.size());
        strings.push_back(s);
        stringIndex[s] = i;
        return i;
    }
    // Works like string() but on its own list, so the two kinds of index are independent and both
    // start at 0.
    int animation(const std::string& s) {
        if (s.empty()) return -1;
        auto it = animationIndex.find(s);
        if (it != animationIndex.end()) return it->second;
        int i = static_cast<int>(animations.size());
        animations.push_back(s);
        animationIndex[s] = i;
        return i;
    }
};

// Fills v in the order in which writeFormFile stores it, so the position of a value is part of the
// file layout. The limits are tested on the rounded integers: a width of 4096.4 becomes 4096 and
// passes. Strings enter the tables before the checks, which does no harm because writeFormFile
// drops the tables on failure.
bool elementValues(const qc::UIElementData& e, Tables& t, int v[22], std::string& why) {
    v[0] = e.kind;
    v[1] = static_cast<int>(std::lround(e.x));
    v[2] = static_cast<int>(std::lround(e.y));
    v[3] = static_cast<int>(std::lround(e.width));
    v[4] = static_cast<int>(std::lround(e.height));
    v[5] = percent(e.anchorX);
    v[6] = percent(e.anchorY);
    v[7] = e.z;
    // Packs two flags: bit 0 is visible and bit 1 is touchable, so an element with both gives 3.
    v[8] = (e.visible ? 1 : 0) | (e.touchable ? 2 : 0);
    v[9] = t.string(e.picture);
    v[10] = t.string(e.picture2);
    v[11] = t.string(e.text);
    v[12] = t.string(e.font);
    v[13] = e.fontSize;
    v[14] = e.colorR;
    v[15] = e.colorG;
    v[16] = e.colorB;
    v[17] = e.opacity;
    v[18] = percent(e.scale);
    v[19] = static_cast<int>(e.enter);
    // Stored in hundredths of a second: 0.25 s gives 25, and the limit of 1000 below is 10 s.
    v[20] = static_cast<int>(std::lround(e.enterDelay * 100.f));
    // This one property travels in the form file as an animation index, which is why
    // writeControlFile leaves it out.
    v[21] = t.animation(e.stringProp("animFile"));
    struct Check {
        int index, lo, hi;
        const char* what;
    };
    // index refers to the slots of v above, so moving a slot means changing its row here too.
    // Table indexes have no row; writeFormFile limits the table sizes at the end.
    static const Check checks[] = {
        {0, qc::UIControlKind::First, qc::UIControlKind::Last, "kind"},
        {1, -8192, 8192, "x"},
        {2, -8192, 8192, "y"},
        {3, 0, 4096, "width"},
        {4, 0, 4096, "height"},
        {5, 0, 100, "anchor x"},
        {6, 0, 100, "anchor y"},
        {7, -32768, 32767, "z"},
        {13, 1, 400, "font size"},
        {17, 0, 255, "opacity"},
        {18, 1, 1000, "scale"},
        {19, 0, qc::kUIEnterAnimationLast, "enter"},
        {20, 0, 1000, "enter delay"},
    };
    for (const Check& c : checks) {
        if (!inRange(v[c.index], c.lo, c.hi)) {
            why = std::string(c.what) + " out of range";
            return false;
        }
    }
    // Tested for this kind alone, since only its records carry the three glyph numbers.
    if (e.kind == qc::UIControlKind::LabelFNT &&
        (e.glyphWidth < 1 || e.glyphHeight < 1 || !inRange(e.glyphStart, 0, 255) || e.glyphWidth > 32767 ||
         e.glyphHeight > 32767)) {
        why = "a bitmap-font label needs glyph=W,H,FIRST";
        return false;
    }
    return true;
}

bool nameOk(const std::string& s, bool allowEmpty) {
    return (allowEmpty || !s.empty()) && s.size() <= static_cast<size_t>(qc::UIFormDataReader::kMaxNameBytes);
}

} // namespace

// Writes to body first and touches out only after every check has passed, so a refused form leaves
// the caller's bytes as they were.
bool writeFormFile(const std::vector<qc::UIFormData>& forms, std::vector<unsigned char>& out, std::string& error) {
    Tables tables;
    std::vector<unsigned char> body;
    Bytes b{body};
    // The comma expression stores the reason and then yields false, the pattern for every refusal
    // in these writers.
    if (forms.size() > 32767) return (error = "too many forms", false);
    b.i16(static_cast<int>(forms.size()));
    size_t textBytes = 0;
    for (const qc::UIFormData& f : forms) {
        if (!nameOk(f.name, false)) return (error = "bad form name \"" + f.name + "\"", false);
        if (f.elements.size() > static_cast<size_t>(qc::UIFormDataReader::kMaxElements))
            return (error = f.name + ": too many elements", false);
        b.i16(static_cast<int>(f.elements.size()));
        b.str(f.name);
        for (const qc::UIElementData& e : f.elements) {
            if (!nameOk(e.name, false) || !nameOk(e.parent, true)) return (error = f.name + ": bad element name", false);
            int v[22];
            std::string why;
            if (!elementValues(e, tables, v, why)) return (error = f.name + "/" + e.name + ": " + why, false);
            // The sum runs over all forms together, not per form, so a small element can be the
            // one that crosses the limit.
            textBytes += qc::UIFormDataReader::copiedTextBytes(e);
            if (textBytes > qc::UIFormDataReader::kMaxTextBytes)
                return (error = f.name + "/" + e.name + ": the elements' pictures and texts take more than " +
                                std::to_string(qc::UIFormDataReader::kMaxTextBytes >> 20) + " MiB",
                        false);
            b.str(e.name);
            b.str(e.parent);
            for (int x : v) b.i16(x);
            // Makes the record three numbers longer, so a reader has to look at the kind to know
            // where the next record begins.
            if (e.kind == qc::UIControlKind::LabelFNT) {
                b.i16(e.glyphWidth);
                b.i16(e.glyphHeight);
                b.i16(e.glyphStart);
            }
        }
    }
    // Possible only now that every element has added its strings. With at most 32767 entries the
    // highest index is 32766, which fits i16.
    if (tables.strings.size() > 32767 || tables.animations.size() > 32767) return (error = "too many strings", false);
    for (const std::string& s : tables.strings)
        if (s.size() > kMaxStringBytes) return (error = "a text longer than 32767 bytes", false);
    out.clear();
    Bytes o{out};
    o.i16(static_cast<int>(tables.strings.size()));
    for (const std::string& s : tables.strings) o.str(s);
    o.i16(static_cast<int>(tables.animations.size()));
    for (const std::string& s : tables.animations) {
        o.i16(1);
        o.i16(0);  // frame count: the reader does not keep it
        o.str(s);
    }
    out.insert(out.end(), body.begin(), body.end());
    return true;
}

// Each form is written, even with a count of 0, but only elements with properties other than
// animFile get a record. The count precedes the records, so a first pass collects the indexes:
// with properties on elements 0 and 2 of three, it writes 2 and then records for 0 and 2.
bool writeControlFile(const std::vector<qc::UIFormData>& forms, std::vector<unsigned char>& out, std::string& error) {
    out.clear();
    Bytes o{out};
    o.i16(static_cast<int>(forms.size()));
    for (const qc::UIFormData& f : forms) {
        o.str(f.name);
        std::vector<size_t> withProps;
        for (size_t i = 0; i < f.elements.size(); ++i) {
            // count gives 0 or 1, so this is the number of properties without animFile.
            size_t n = f.elements[i].props.size() - f.elements[i].props.count("animFile");
            if (n > 0) withProps.push_back(i);
        }
        o.i16(static_cast<int>(withProps.size()));
        for (size_t i : withProps) {
            const qc::UIElementData& e = f.elements[i];
            // Must agree with the loop below, which skips animFile; otherwise the stored count
            // would not match the entries that follow.
            size_t n = e.props.size() - e.props.count("animFile");
            if (n > static_cast<size_t>(qc::UIControlDataReader::kMaxValues))
                return (error = f.name + "/" + e.name + ": too many properties", false);
            o.i16(static_cast<int>(i));
            o.str(e.name);
            o.i16(static_cast<int>(n));
            for (const auto& p : e.props) {
                if (p.first == "animFile") continue;
                if (p.first.empty() || p.first.size() > kMaxStringBytes) return (error = "bad property key", false);
                // The type precedes the key and value because it decides whether four bytes or a
                // string follow the key.
                o.i16(static_cast<int>(p.second.type));
                o.str(p.first);
                if (p.second.type == qc::UIControlValue::Type::Int) {
                    o.i32(p.second.intValue);
                } else {
                    if (p.second.stringValue.size() > kMaxStringBytes) return (error = "property too long", false);
                    o.str(p.second.stringValue);
                }
            }
        }
    }
    return true;
}

// Checks each template before writing its header, and each step before writing that step. A
// refusal can thus leave earlier bytes in out.
bool writeActionFile(const std::vector<qc::ActionTemplate>& templates, std::vector<unsigned char>& out,
                     std::string& error) {
    out.clear();
    Bytes o{out};
    if (templates.size() > static_cast<size_t>(qc::ActionDataManager::kMaxTemplates))
        return (error = "too many action templates", false);
    o.i16(static_cast<int>(templates.size()));
    std::map<int, bool> seen;
    for (const qc::ActionTemplate& t : templates) {
        const std::string at = "action " + std::to_string(t.id);
        // The range is tested first, so seen gets no entry for a bad number. Looking up a new id
        // inserts false, which the next line turns to true.
        if (!inRange(t.id, 0, 32767) || seen[t.id]) return (error = at + ": number bad or given twice", false);
        seen[t.id] = true;
        if (!inRange(t.repeat, -1, 32767)) return (error = at + ": bad repeat", false);
        if (t.steps.size() > static_cast<size_t>(qc::ActionDataManager::kMaxSteps)) return (error = at + ": too many steps", false);
        o.i16(t.id);
        o.i16(t.repeat);
        o.i16(static_cast<int>(t.steps.size()));
        for (const qc::ActionStep& s : t.steps) {
            // Rounded to whole milliseconds before the check: 0.25 s is written as 250.
            const int millis = static_cast<int>(std::lround(s.seconds * 1000.f));
            if (!inRange(millis, 0, qc::ActionDataManager::kMaxMillis)) return (error = at + ": duration out of range", false);
            if (!inRange(s.a, -32768, 32767) || !inRange(s.b, -32768, 32767)) return (error = at + ": value out of range", false);
            o.i16(static_cast<int>(s.kind));
            o.i16(millis);
            o.i16(s.a);
            o.i16(s.b);
            o.i16(static_cast<int>(s.ease));
            o.str(s.form);
            o.str(s.control);
        }
    }
    return true;
}

} // namespace formc
