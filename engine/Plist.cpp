// XML property-list reader; the subset is described in Plist.h.
#include "engine/Plist.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// parseValue recurses once per nested array or dict, so this bounds the stack a file can use. The
// root value has depth 0, and a value at depth 65 is refused.
constexpr int kMaxDepth = 64;

// A recursive-descent reader with a single cursor, _pos, that its methods move forward. A false
// result ends the whole parse. The text is held by reference and must outlive the parser.
class Parser {
public:
    Parser(const std::string& s, std::string* error) : _s(s), _error(error) {}

    bool parseDocument(PlistValue* out) {
        skipMisc();
        std::string name;
        bool selfClosing = false;
        // The root may also be a bare value without <plist>; the cursor then goes back so that
        // parseValue can read the tag again.
        size_t save = _pos;
        if (!readOpenTag(&name, &selfClosing)) return fail("no root element");
        if (name == "plist") {
            if (selfClosing) return fail("empty <plist>");
            skipMisc();
            if (!parseValue(out, 0)) return false;
            skipMisc();
            if (!expectClose("plist")) return false;
        } else {
            _pos = save;
            if (!parseValue(out, 0)) return false;
        }
        skipMisc();
        if (_pos != _s.size()) return fail("text after the root element");
        return true;
    }

private:
    // Keeps the first message only, so the innermost cause survives while callers pass false
    // upwards. Returning false lets a caller report and leave in one statement.
    bool fail(const std::string& why) {
        if (_error && _error->empty()) *_error = why + " (at byte " + std::to_string(_pos) + ")";
        return false;
    }

    void skipSpace() {
        while (_pos < _s.size() && std::strchr(" \t\r\n", _s[_pos])) ++_pos;
    }

    // compare throws if _pos lies beyond the end, so the cursor must never pass the size of the
    // text.
    bool startsWith(const char* p) const { return _s.compare(_pos, std::strlen(p), p) == 0; }

    // Whitespace, <?...?>, <!DOCTYPE ...> and <!-- ... -->.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                size_t end = _s.find("?>", _pos);
                _pos = end == std::string::npos ? _s.size() : end + 2;
            } else if (startsWith("<!--")) {
                // Comments are tested before the plain "<!" case, which would match them too and
                // stop at the first '>' inside. An unterminated one moves the cursor to the end,
                // where the caller finds its element missing.
                size_t end = _s.find("-->", _pos);
                _pos = end == std::string::npos ? _s.size() : end + 3;
            } else if (startsWith("<!")) {
                size_t end = _s.find('>', _pos);
                _pos = end == std::string::npos ? _s.size() : end + 1;
            } else {
                return;
            }
        }
    }

    // A closing tag is refused without moving the cursor. Attributes are dropped: <plist
    // version="1.0"> gives "plist", and <true /> loses its slash and then its space to give
    // "true".
    bool readOpenTag(std::string* name, bool* selfClosing) {
        if (_pos >= _s.size() || _s[_pos] != '<' || startsWith("</")) return false;
        size_t end = _s.find('>', _pos);
        if (end == std::string::npos) return false;
        std::string inner = _s.substr(_pos + 1, end - _pos - 1);
        _pos = end + 1;
        *selfClosing = !inner.empty() && inner.back() == '/';
        if (*selfClosing) inner.pop_back();
        size_t cut = inner.find_first_of(" \t\r\n");
        *name = inner.substr(0, cut);
        return !name->empty();
    }

    bool expectClose(const std::string& name) {
        skipMisc();
        std::string tag = "</" + name;
        if (!startsWith(tag.c_str())) return fail("expected </" + name + ">");
        _pos += tag.size();
        skipSpace();
        // The prefix test alone would let </dictionary> close a dict; requiring '>' after optional
        // space rules that out.
        if (_pos >= _s.size() || _s[_pos] != '>') return fail("bad closing tag </" + name + ">");
        ++_pos;
        return true;
    }

    // Takes everything up to the first matching closing tag as raw text, then replaces the five
    // named entities in one pass. Replaced text is not scanned again, so &amp;lt; becomes &lt; and
    // not '<'.
    bool readText(const std::string& name, std::string* text) {
        std::string tag = "</" + name;
        size_t end = _s.find(tag, _pos);
        if (end == std::string::npos) return fail("unterminated <" + name + ">");
        std::string raw = _s.substr(_pos, end - _pos);
        _pos = end;
        if (!expectClose(name)) return false;
        text->clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                text->push_back(raw[i]);
                continue;
            }
            static const struct { const char* entity; char c; } kEntities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool matched = false;
            for (const auto& e : kEntities) {
                if (raw.compare(i, std::strlen(e.entity), e.entity) == 0) {
                    text->push_back(e.c);
                    // One less than the entity's length, because the loop's own ++i steps over the
                    // last character.
                    i += std::strlen(e.entity) - 1;
                    matched = true;
                    break;
                }
            }
            // An entity not in the table stays as written: the '&' is kept and the rest follows as
            // ordinary characters.
            if (!matched) text->push_back('&');
        }
        return true;
    }

    // Fills the value in place, so after a failure it may hold the part read so far.
    bool parseValue(PlistValue* out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        skipMisc();
        std::string name;
        bool selfClosing = false;
        if (!readOpenTag(&name, &selfClosing)) return fail("expected a value element");
        if (name == "true" || name == "false") {
            out->type = PlistValue::Type::BOOL;
            out->boolean = name == "true";
            return selfClosing || expectClose(name);
        }
        if (name == "string" || name == "date" || name == "data" || name == "integer" || name == "real") {
            std::string text;
            // A self-closing element leaves the text empty: fine for a string, but refused as a
            // number below.
            if (!selfClosing && !readText(name, &text)) return false;
            if (name == "integer" || name == "real") {
                char* end = nullptr;
                out->number = std::strtod(text.c_str(), &end);
                if (text.empty() || end == text.c_str()) return fail("bad number in <" + name + ">");
                out->type = name == "integer" ? PlistValue::Type::INTEGER : PlistValue::Type::REAL;
            } else {
                out->type = PlistValue::Type::STRING;
            }
            // Numbers keep their text too, so asString returns them as spelled in the file.
            out->text = text;
            return true;
        }
        if (name == "array") {
            out->type = PlistValue::Type::ARRAY;
            if (selfClosing) return true;
            for (;;) {
                skipMisc();
                if (startsWith("</")) return expectClose("array");
                if (_pos >= _s.size()) return fail("unterminated <array>");
                out->array.emplace_back();
                if (!parseValue(&out->array.back(), depth + 1)) return false;
            }
        }
        if (name == "dict") {
            out->type = PlistValue::Type::DICT;
            if (selfClosing) return true;
            for (;;) {
                skipMisc();
                if (startsWith("</")) return expectClose("dict");
                if (_pos >= _s.size()) return fail("unterminated <dict>");
                std::string keyTag;
                bool keyEmpty = false;
                if (!readOpenTag(&keyTag, &keyEmpty) || keyTag != "key") return fail("expected <key> in <dict>");
                std::string key;
                if (!keyEmpty && !readText("key", &key)) return false;
                skipMisc();
                // Caught here so that the message can name the key.
                if (startsWith("</")) return fail("key \"" + key + "\" without a value");
                PlistValue value;
                if (!parseValue(&value, depth + 1)) return false;
                // When a key occurs twice, the last value wins.
                out->dict[key] = std::move(value);
            }
        }
        return fail("unknown element <" + name + ">");
    }

    const std::string& _s;
    std::string* _error;
    size_t _pos = 0;
};

} // namespace

// The pointer leads into this value's own dict, so it must not be used after the value is
// destroyed or reassigned.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::DICT) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

double PlistValue::asNumber(double fallback) const {
    switch (type) {
    case Type::INTEGER:
    case Type::REAL:
        return number;
    case Type::BOOL:
        return boolean ? 1.0 : 0.0;
    case Type::STRING: {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        return (end && end != text.c_str()) ? v : fallback;
    }
    default:
        return fallback;
    }
}

int PlistValue::asInt(int lo, int hi, int fallback) const {
    // NaN marks "no number", so a value that is no number and one that reads as nan both give the
    // fallback.
    const double v = asNumber(std::nan(""));
    if (std::isnan(v)) return fallback;
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined. With limits 0 and 100, -5 gives 0, 1e300 gives 100 and 3.9 is cut to 3.
    if (v <= static_cast<double>(lo)) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<int>(v);
}

float PlistValue::asFloat(float fallback) const {
    const double v = asNumber(std::nan(""));
    if (std::isnan(v)) return fallback;
    const double most = static_cast<double>(std::numeric_limits<float>::max());
    // Infinity and numbers too large for a float end at the largest finite float of their sign.
    return static_cast<float>(std::clamp(v, -most, most));
}

std::string PlistValue::asString() const {
    if (type == Type::STRING || type == Type::INTEGER || type == Type::REAL) return text;
    return "";
}

bool PlistValue::asBool(bool fallback) const {
    if (type == Type::BOOL) return boolean;
    if (type == Type::INTEGER || type == Type::REAL) return number != 0.0;
    // Only these exact spellings count as true; any other string is false and does not give the
    // fallback.
    if (type == Type::STRING) return text == "true" || text == "1" || text == "YES";
    return fallback;
}

bool parsePlist(const std::string& xml, PlistValue* out, std::string* error) {
    // fail writes only into an empty string, so a message left from an earlier call would hide the
    // new one.
    if (error) error->clear();
    *out = PlistValue();
    Parser parser(xml, error);
    return parser.parseDocument(out);
}

} // namespace engine
