/*
 * Decodes a form file in one forward pass: string table, animation list, then the forms, whose
 * indexes are checked against the two tables read before them. Each form is built in a local
 * object by readForm and moved into the result once it is whole, so a half-read form never reaches
 * the caller. A break in the tables empties the result, while a break in a form keeps the forms
 * already stored. One running total of copied text is carried through all forms of a file.
 */
#include "quillCore/UIFormDataReader.h"

#include "engine/base/Log.h"
#include "quillCore/InputStream.h"

namespace qc {

namespace {

// The largest value a signed 16-bit count can hold; it bounds both the string table and the
// animation list.
constexpr int kMaxStrings = 32767;
constexpr int kMaxAnimationValues = 64;
constexpr int kMaxSize = 4096;
constexpr int kMaxCoordinate = 8192;

// An inclusive range for one slot of an element's value array. Slot 7 (z-order) has no entry, so
// any 16-bit value passes, and slots 9 to 12 and 21 are checked in readForm against the sizes of
// the tables they point into.
struct Limit {
    int index;
    int lo, hi;
};

// Where a value must lie; string indexes are checked against the table separately.
const Limit kLimits[] = {
    {0, UIControlKind::First, UIControlKind::Last},
    {1, -kMaxCoordinate, kMaxCoordinate},
    {2, -kMaxCoordinate, kMaxCoordinate},
    {3, 0, kMaxSize},
    {4, 0, kMaxSize},
    {5, 0, 100},
    {6, 0, 100},
    {8, 0, 3},
    {13, 1, 400},
    {14, 0, 255},
    {15, 0, 255},
    {16, 0, 255},
    {17, 0, 255},
    {18, 1, 1000},
    {19, 0, kUIEnterAnimationLast},
    {20, 0, 1000},
};

// The limit counts bytes, not characters: a name of 21 three-byte characters (63 bytes) fits, 22
// of them (66 bytes) do not.
bool readName(InputStream& in, bool allowEmpty, std::string* out) {
    *out = in.ReadStringUTF8();
    // Tested before the length, so a failed read is refused even where an empty name is allowed.
    if (in.hasError()) return false;
    if (!allowEmpty && out->empty()) return false;
    return static_cast<int>(out->size()) <= UIFormDataReader::kMaxNameBytes;
}

// Index -1 means "no string" and succeeds with an empty result. With a table of 3 strings, 0 to 2
// are copied out, while 3 and -2 fail and leave `out` as it was.
bool stringAt(const std::vector<std::string>& table, int index, std::string* out) {
    if (index == -1) {
        out->clear();
        return true;
    }
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return false;
    *out = table[static_cast<size_t>(index)];
    return true;
}

// Reads one form; false (with `why` set) at the first thing that breaks the format.
bool readForm(InputStream& in, const UIFormFile& file, size_t* textBytes, UIFormData* form, std::string* why) {
    // The element count precedes the form name in the stream, and it is range-checked before the
    // reserve below, so a bad count cannot request a huge or negative allocation.
    int count = in.ReadJInt16();
    // The comma expression stores the reason and then yields false, which keeps each refusal on
    // one line; the pattern repeats through this function.
    if (in.hasError()) return (*why = "truncated", false);
    if (count < 0 || count > UIFormDataReader::kMaxElements) return (*why = "element count out of range", false);
    if (!readName(in, false, &form->name)) return (*why = "bad form name", false);
    form->elements.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        UIElementData e;
        if (!readName(in, false, &e.name) || !readName(in, true, &e.parent))
            return (*why = "bad element name in form " + form->name, false);
        int v[UIFormDataReader::kValueCount];
        for (int& x : v) x = in.ReadJInt16();
        // Kinds other than the bitmap-font label keep these -1 values, which end up in the
        // element's glyph fields.
        int extra[3] = {-1, -1, -1};
        // The three extra values are in the stream for this kind alone. Reading them for another
        // kind, or skipping them here, would shift everything after this element by 6 bytes.
        if (v[0] == UIControlKind::LabelFNT)
            for (int& x : extra) x = in.ReadJInt16();
        // One test covers the whole block of 22 or 25 reads. It has to come before the range
        // checks, or a file that ends early could be reported as having a bad value.
        if (in.hasError()) return (*why = "truncated in form " + form->name, false);
        for (const Limit& l : kLimits) {
            if (v[l.index] < l.lo || v[l.index] > l.hi) {
                *why = "value " + std::to_string(l.index) + " of " + form->name + "/" + e.name + " out of range (" +
                       std::to_string(v[l.index]) + ")";
                return false;
            }
        }
        if (!stringAt(file.strings, v[9], &e.picture) || !stringAt(file.strings, v[10], &e.picture2) ||
            !stringAt(file.strings, v[11], &e.text) || !stringAt(file.strings, v[12], &e.font))
            return (*why = "string index out of range in " + form->name + "/" + e.name, false);
        // With 5 animations in the list, -1 (none) to 4 are accepted.
        if (v[21] < -1 || v[21] >= static_cast<int>(file.animations.size()))
            return (*why = "animation index out of range in " + form->name + "/" + e.name, false);
        if (v[0] == UIControlKind::LabelFNT && (extra[0] < 1 || extra[1] < 1 || extra[2] < 0 || extra[2] > 255))
            return (*why = "bad glyph size in " + form->name + "/" + e.name, false);
        // The search runs backwards over the elements already stored, so the nearest earlier one
        // wins when names repeat: after A, B, A, a child of "A" gets index 2, not 0. It also
        // ensures a parent's index is below its child's, which lets UIManager::buildElements work
        // in a single forward pass.
        if (!e.parent.empty()) {
            for (int p = static_cast<int>(form->elements.size()) - 1; p >= 0; --p) {
                if (form->elements[static_cast<size_t>(p)].name == e.parent) {
                    e.parentIndex = p;
                    break;
                }
            }
            if (e.parentIndex < 0) return (*why = "parent " + e.parent + " of " + form->name + "/" + e.name + " not before it", false);
        }
        e.kind = v[0];
        e.x = static_cast<float>(v[1]);
        e.y = static_cast<float>(v[2]);
        e.width = static_cast<float>(v[3]);
        e.height = static_cast<float>(v[4]);
        // Anchors are stored as percentages and used as fractions: 50 becomes 0.5. Scale (150
        // gives 1.5) and enter delay (25 gives 0.25 s) are divided by 100 in the same way.
        e.anchorX = static_cast<float>(v[5]) / 100.f;
        e.anchorY = static_cast<float>(v[6]) / 100.f;
        e.z = v[7];
        // The two flag bits are independent: 3 is visible and touchable, 2 is touchable but
        // hidden.
        e.visible = (v[8] & 1) != 0;
        e.touchable = (v[8] & 2) != 0;
        e.fontSize = v[13];
        e.colorR = static_cast<unsigned char>(v[14]);
        e.colorG = static_cast<unsigned char>(v[15]);
        e.colorB = static_cast<unsigned char>(v[16]);
        e.opacity = v[17];
        e.scale = static_cast<float>(v[18]) / 100.f;
        e.enter = static_cast<UIEnterAnimation>(v[19]);
        e.enterDelay = static_cast<float>(v[20]) / 100.f;
        if (v[21] >= 0) e.props["animFile"] = UIControlValue{UIControlValue::Type::String, 0, file.animations[static_cast<size_t>(v[21])]};
        *textBytes += UIFormDataReader::copiedTextBytes(e);
        // The total can be tested only once the strings and animFile are in `e`, because
        // copiedTextBytes measures the copies themselves. It may therefore pass the cap by one
        // element before reading stops.
        if (*textBytes > UIFormDataReader::kMaxTextBytes)
            return (*why = "the elements' pictures and texts take more than " +
                           std::to_string(UIFormDataReader::kMaxTextBytes >> 20) + " MiB at " + form->name + "/" + e.name,
                    false);
        e.glyphWidth = extra[0];
        e.glyphHeight = extra[1];
        e.glyphStart = extra[2];
        // Stored last, so an element can't be found as its own parent.
        form->elements.push_back(std::move(e));
    }
    return true;
}

} // namespace

// Each of the four strings counts its object size even when empty, so many elements without text
// still add up. If sizeof(std::string) were 32, an element with a 10-byte text and no animation
// would count 4 * 32 + 10 = 138 bytes.
size_t UIFormDataReader::copiedTextBytes(const UIElementData& e) {
    size_t n = 0;
    for (const std::string* s : {&e.picture, &e.picture2, &e.text, &e.font}) n += sizeof(std::string) + s->size();
    auto anim = e.props.find("animFile");
    if (anim != e.props.end()) n += sizeof(std::string) + anim->second.stringValue.size();
    return n;
}

bool UIFormDataReader::readFile(const std::string& path, UIFormFile* out) {
    InputStream in(path);
    if (in.invalid()) {
        engine::logAt(engine::LogLevel::Error, "LoadFile :%s Failed!", path.c_str());
        *out = UIFormFile();
        return false;
    }
    return read(in, path, out);
}

// A stream with zero forms but good tables is a success. Otherwise the result is false only when
// no form was kept.
bool UIFormDataReader::read(InputStream& in, const std::string& label, UIFormFile* out) {
    *out = UIFormFile();
    std::string why;
    int strings = in.ReadJInt16();
    if (in.hasError() || strings < 0 || strings > kMaxStrings) {
        engine::logAt(engine::LogLevel::Error, "form data %s refused: bad string table", label.c_str());
        return false;
    }
    // An error that ends this loop is not logged here; the hasError test after the animation count
    // covers it.
    for (int i = 0; i < strings && !in.hasError(); ++i) out->strings.push_back(in.ReadStringUTF8());
    int animations = in.ReadJInt16();
    if (in.hasError() || animations < 0 || animations > kMaxStrings) {
        engine::logAt(engine::LogLevel::Error, "form data %s refused: bad animation list", label.c_str());
        *out = UIFormFile();
        return false;
    }
    // A bad value count leaves the loop with fewer entries stored than announced, and the size
    // comparison below turns that into a refusal.
    for (int i = 0; i < animations; ++i) {
        int n = in.ReadJInt16();
        if (in.hasError() || n < 0 || n > kMaxAnimationValues) break;
        // The values are dropped but must still be read, since the string of the entry comes after
        // them.
        for (int k = 0; k < n; ++k) in.ReadJInt16();
        out->animations.push_back(in.ReadStringUTF8());
    }
    if (in.hasError() || static_cast<int>(out->animations.size()) != animations) {
        engine::logAt(engine::LogLevel::Error, "form data %s refused: bad animation list", label.c_str());
        *out = UIFormFile();
        return false;
    }
    int forms = in.ReadJInt16();
    if (in.hasError() || forms < 0) {
        engine::logAt(engine::LogLevel::Error, "form data %s refused: bad form count", label.c_str());
        *out = UIFormFile();
        return false;
    }
    size_t textBytes = 0;
    for (int f = 0; f < forms; ++f) {
        UIFormData form;
        if (!readForm(in, *out, &textBytes, &form, &why)) {
            engine::logAt(engine::LogLevel::Error, "form data %s: %s; kept the %d forms before it", label.c_str(),
                          why.c_str(), f);
            // `f` is the number of forms already stored: a break in the first form gives false,
            // one in the fourth gives true with three forms kept.
            return f > 0;
        }
        // A repeated name ends the reading like a format error; the first form of that name stays
        // and later ones are not looked at.
        if (out->forms.count(form.name)) {
            engine::logAt(engine::LogLevel::Error, "form data %s: form %s given twice; kept the %d forms before it",
                          label.c_str(), form.name.c_str(), f);
            return f > 0;
        }
        // Recorded before the form is moved from, and only for forms that are kept, so the order
        // list and the map hold the same names.
        out->formOrder.push_back(form.name);
        out->forms.emplace(form.name, std::move(form));
    }
    return true;
}

} // namespace qc
