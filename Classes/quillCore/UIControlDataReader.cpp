/*
 * Parses the controls' extra properties into a map per form, then merges them into form data
 * loaded elsewhere. readFile opens the stream and hands it to read, which goes form by form and
 * stops at the first bad one, since the end of a form is known only by parsing it. join runs
 * afterwards and matches each control by index and name, so properties that are out of step with
 * the form data are dropped with a warning.
 */
#include "quillCore/UIControlDataReader.h"

#include "engine/base/Log.h"
#include "quillCore/InputStream.h"

namespace qc {

namespace {

// Appends to out as it goes: on false, out may hold a partial list, and why holds the reason for
// the caller to log.
bool readControls(InputStream& in, std::vector<UIControlProps>* out, std::string* why) {
    int count = in.ReadJInt16();
    if (in.hasError()) return (*why = "truncated", false);
    if (count < 0 || count > UIControlDataReader::kMaxControls) return (*why = "control count out of range", false);
    for (int c = 0; c < count; ++c) {
        UIControlProps p;
        p.elementIndex = in.ReadJInt16();
        p.name = in.ReadStringUTF8();
        int values = in.ReadJInt16();
        // One check covers the three reads above, relying on the error state lasting across reads.
        // It comes before the values are judged, so that running out of data is reported as
        // truncated and not as a bad control.
        if (in.hasError()) return (*why = "truncated", false);
        if (p.elementIndex < 0 || p.name.empty()) return (*why = "bad control", false);
        if (values < 0 || values > UIControlDataReader::kMaxValues) return (*why = "value count out of range", false);
        for (int v = 0; v < values; ++v) {
            int type = in.ReadJInt16();
            std::string key = in.ReadStringUTF8();
            UIControlValue value;
            if (type == static_cast<int>(UIControlValue::Type::Int)) {
                value.type = UIControlValue::Type::Int;
                value.intValue = in.ReadJInt32();
            } else if (type == static_cast<int>(UIControlValue::Type::String)) {
                value.type = UIControlValue::Type::String;
                value.stringValue = in.ReadStringUTF8();
            } else {
                return (*why = "value type " + std::to_string(type) + " unknown", false);
            }
            if (in.hasError()) return (*why = "truncated", false);
            if (key.empty()) return (*why = "empty key", false);
            // A key given twice in one control keeps its later value.
            p.props[key] = value;
        }
        out->push_back(std::move(p));
    }
    return true;
}

} // namespace

bool UIControlDataReader::readFile(const std::string& path, UIControlFile* out) {
    InputStream in(path);
    if (in.invalid()) {
        engine::logAt(engine::LogLevel::Error, "LoadFile :%s Failed!", path.c_str());
        out->clear();
        return false;
    }
    return read(in, path, out);
}

bool UIControlDataReader::read(InputStream& in, const std::string& label, UIControlFile* out) {
    out->clear();
    int forms = in.ReadJInt16();
    if (in.hasError() || forms < 0) {
        engine::logAt(engine::LogLevel::Error, "control data %s refused: bad form count", label.c_str());
        return false;
    }
    for (int f = 0; f < forms; ++f) {
        std::string name = in.ReadStringUTF8();
        std::vector<UIControlProps> controls;
        std::string why;
        if (in.hasError() || name.empty()) why = "bad form name";
        else if (out->count(name)) why = "form " + name + " given twice";
        // The controls go into a list local to this pass, so a form that breaks halfway never
        // reaches out.
        if (why.empty() && !readControls(in, &controls, &why)) why += " in form " + name;
        if (!why.empty()) {
            engine::logAt(engine::LogLevel::Error, "control data %s: %s; kept the %d forms before it", label.c_str(),
                          why.c_str(), f);
            // One whole form is enough for success: a break at f = 2 keeps forms 0 and 1 and
            // returns true, a break at f = 0 returns false.
            return f > 0;
        }
        (*out)[name] = std::move(controls);
    }
    return true;
}

void UIControlDataReader::join(const UIControlFile& controls, std::map<std::string, UIFormData>* forms) {
    for (const auto& entry : controls) {
        auto form = forms->find(entry.first);
        if (form == forms->end()) {
            engine::logAt(engine::LogLevel::Warn, "control data: form %s is not in the form data", entry.first.c_str());
            continue;
        }
        for (const UIControlProps& c : entry.second) {
            std::vector<UIElementData>& elements = form->second.elements;
            // The index is tested first because the name comparison reads that element. A negative
            // index would turn into a huge size_t and fail the same test.
            if (static_cast<size_t>(c.elementIndex) >= elements.size() ||
                elements[static_cast<size_t>(c.elementIndex)].name != c.name) {
                engine::logAt(engine::LogLevel::Warn, "control data: %s/%s does not match the form data",
                              entry.first.c_str(), c.name.c_str());
                continue;
            }
            for (const auto& p : c.props) elements[static_cast<size_t>(c.elementIndex)].props[p.first] = p.second;
        }
    }
}

} // namespace qc
