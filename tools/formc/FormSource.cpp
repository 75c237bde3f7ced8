/*
 * Reads the line-based text form of UI forms and action templates into memory, and prints both
 * back as text. splitWords cuts a line into words and notes which held quotes; the parsers then
 * take a header line ("form" or "action") and add the lines after it to that form or template. The
 * printers use the same name tables, and quote a string where a bare word would read back
 * differently. Parsing stops at the first bad line with file, line number and reason, and whatever
 * was parsed before it stays in the output vector.
 */
#include "FormSource.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace formc {

namespace {

// The position is the numeric kind: kindName indexes the array directly and kindFromName returns
// the position. New names must follow the order of UIControlKind, and the count of 23 in
// kindFromName must follow the array.
const char* const kKindNames[] = {
    "anibox",   "button",   "label",   "fnt",      "progress", "checkbox", "checkgroup", "multicheck",
    "list",     "skill",    "joystick", "slider",  "richtext", "editbox",  "joystick4",  "flow",
    "shrink",   "particle", "scale9",  "video",    "clip",     "relative", "picture",
};

// Cast to and from UIEnterAnimation by position, so the order must match that enum. applyField
// passes the length, 7, by hand.
const char* const kEnterNames[] = {"none", "fade", "pop", "bottom", "top", "left", "right"};

// Matches ActionStep::Ease by position, as above; parseActions passes the length, 5.
const char* const kEaseNames[] = {"none", "in", "out", "inout", "backout"};

struct StepWord {
    qc::ActionStep::Kind kind;
    const char* word;
};
// Searched by word when parsing and by kind when printing, so the order of rows is free. "popblur"
// is absent because it shares the kind of "pop" and differs only in the value a = 1.
const StepWord kStepWords[] = {
    {qc::ActionStep::Kind::MoveBy, "moveby"},     {qc::ActionStep::Kind::MoveTo, "moveto"},
    {qc::ActionStep::Kind::ScaleTo, "scale"},     {qc::ActionStep::Kind::FadeTo, "fade"},
    {qc::ActionStep::Kind::RotateBy, "rotate"},   {qc::ActionStep::Kind::Delay, "delay"},
    {qc::ActionStep::Kind::Show, "show"},         {qc::ActionStep::Kind::Hide, "hide"},
    {qc::ActionStep::Kind::RunForm, "run"},       {qc::ActionStep::Kind::PopUpForm, "pop"},
    {qc::ActionStep::Kind::ClosePopUp, "close"},  {qc::ActionStep::Kind::CloseTopPopUp, "closetop"},
    {qc::ActionStep::Kind::DropForm, "drop"},     {qc::ActionStep::Kind::RunOnControl, "act"},
};

// Splits a line into words; a word may hold "quoted text" (with \" \\ \n) anywhere, typically
// after key=. A '#' outside quotes starts a comment.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& why) {
    words.clear();
    quoted.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Tested only where a word begins, so a#b stays a single word while " #b" starts a
        // comment.
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        // Set when any part of the word was quoted. Callers need it because the quotes themselves
        // are dropped: it tells level="5" from level=5, and a quoted "form" from the header word.
        bool q = false;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            // A quoted part is added to the word already begun, so text="a b" gives the single
            // word text=a b.
            if (line[i] == '"') {
                q = true;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    // \n becomes a line break, and any other escaped character stands for itself.
                    // A backslash that ends the line is kept as it is, but the quote is then
                    // unclosed and the line is refused.
                    if (c == '\\' && i < line.size()) {
                        char e = line[i++];
                        w += e == 'n' ? '\n' : e;
                    } else {
                        w += c;
                    }
                }
                if (!closed) return (why = "unclosed quote", false);
            } else {
                w += line[i++];
            }
        }
        words.push_back(w);
        quoted.push_back(q);
    }
    return true;
}

// Form names, element names and keys are printed bare, so only what reads back as the same bare
// word is taken: a quote could otherwise bring in a blank, a backslash or a leading '#'.
bool plainWord(const std::string& s) {
    return !s.empty() && s[0] != '#' && s.find_first_of(" \t\r\n\"\\") == std::string::npos;
}

// Takes a decimal number only when the whole string is used up and it lies within lo..hi; out is
// left alone on failure. errno is cleared first because strtol sets it on overflow but does not
// reset it on success.
bool parseInt(const std::string& s, long lo, long hi, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

bool parseFloat(const std::string& s, float* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // strtod also accepts "inf" and "nan", so the result must be finite. The bound of 1e6 keeps
    // later rounding and scaling by 100 within an int.
    if (errno || *end || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
    *out = static_cast<float>(v);
    return true;
}

// Splits at the first comma, so "1,2,3" fails because "2,3" is not a number. On failure a may
// already be set, so callers parse into locals.
bool parsePair(const std::string& s, float* a, float* b) {
    size_t comma = s.find(',');
    return comma != std::string::npos && parseFloat(s.substr(0, comma), a) && parseFloat(s.substr(comma + 1), b);
}

// An empty string gives no parts and a trailing comma adds none, while "1,,3" gives an empty
// middle part, which parseInt refuses.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(part);
    return out;
}

int wordIndex(const char* const* names, size_t n, const std::string& w) {
    for (size_t i = 0; i < n; ++i)
        if (w == names[i]) return static_cast<int>(i);
    return -1;
}

// True only for the exact form in which an int is printed: "7" and "-7" pass, "007" and "+7" do
// not, so such strings keep their spelling. The lower bound is written as a subtraction because
// 2147483648 does not fit a 32-bit long.
bool looksLikeInt(const std::string& s) {
    int v;
    return parseInt(s, -2147483647L - 1, 2147483647L, &v) && std::to_string(v) == s;
}

// Undoes the escapes of splitWords. A line break has to become \n, since the parsers read line by
// line and a raw one would cut the quoted text in two.
std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Bare when it reads back as the same string, else quoted.
std::string word(const std::string& s) {
    // A string that looks like a number is quoted too: the property string 12 is printed as "12",
    // because a bare 12 would read back as an integer.
    if (s.empty() || looksLikeInt(s) || s.find_first_of(" \t\r\"#\\\n=") != std::string::npos) return quote(s);
    return s;
}

std::string num(float v) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 0.1f prints as 0.1, and 1234.567
    // as 1234.57.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Sets the one field that key names. On a bad value it returns false with the expected syntax in
// why. A key that matches no branch is not an error but becomes a free property, so a misspelt
// field name ends up in props.
bool applyField(qc::UIElementData& e, const std::string& key, const std::string& value, bool quotedValue,
                std::string& why) {
    float a, b;
    int n;
    if (key == "parent") e.parent = value;
    else if (key == "at") {
        // Both numbers go to locals first, so the element is not left with only one of them
        // changed.
        if (!parsePair(value, &a, &b)) return (why = "at=X,Y", false);
        e.x = a;
        e.y = b;
    } else if (key == "size") {
        if (!parsePair(value, &a, &b) || a < 0 || b < 0) return (why = "size=W,H", false);
        e.width = a;
        e.height = b;
    } else if (key == "anchor") {
        if (!parsePair(value, &a, &b) || a < 0 || a > 1 || b < 0 || b > 1) return (why = "anchor=AX,AY within 0..1", false);
        e.anchorX = a;
        e.anchorY = b;
    } else if (key == "z") {
        if (!parseInt(value, -32768, 32767, &e.z)) return (why = "z=N", false);
    } else if (key == "visible" || key == "touch") {
        if (!parseInt(value, 0, 1, &n)) return (why = key + "=0 or 1", false);
        (key == "visible" ? e.visible : e.touchable) = n != 0;
    } else if (key == "picture") e.picture = value;
    else if (key == "picture2") e.picture2 = value;
    else if (key == "text") e.text = value;
    else if (key == "font") e.font = value;
    else if (key == "fontSize") {
        if (!parseInt(value, 1, 400, &e.fontSize)) return (why = "fontSize=1..400", false);
    } else if (key == "color") {
        std::vector<std::string> p = splitCommas(value);
        int r, g, bl;
        if (p.size() != 3 || !parseInt(p[0], 0, 255, &r) || !parseInt(p[1], 0, 255, &g) || !parseInt(p[2], 0, 255, &bl))
            return (why = "color=R,G,B", false);
        e.colorR = static_cast<unsigned char>(r);
        e.colorG = static_cast<unsigned char>(g);
        e.colorB = static_cast<unsigned char>(bl);
    } else if (key == "opacity") {
        if (!parseInt(value, 0, 255, &e.opacity)) return (why = "opacity=0..255", false);
    } else if (key == "scale") {
        if (!parseFloat(value, &a) || a < 0.01f || a > 10.f) return (why = "scale=0.01..10", false);
        e.scale = a;
    } else if (key == "enter") {
        // The position found is the enum value itself, so the cast below needs no table.
        int i = wordIndex(kEnterNames, 7, value);
        if (i < 0) return (why = "enter=none|fade|pop|bottom|top|left|right", false);
        e.enter = static_cast<qc::UIEnterAnimation>(i);
    } else if (key == "delay") {
        if (!parseFloat(value, &a) || a < 0 || a > 10) return (why = "delay=0..10 seconds", false);
        e.enterDelay = a;
    } else if (key == "glyph") {
        std::vector<std::string> p = splitCommas(value);
        if (p.size() != 3 || !parseInt(p[0], 1, 32767, &e.glyphWidth) || !parseInt(p[1], 1, 32767, &e.glyphHeight) ||
            !parseInt(p[2], 0, 255, &e.glyphStart))
            return (why = "glyph=W,H,FIRST", false);
    } else {
        qc::UIControlValue v;
        // level=5 becomes an integer, while level="5" and level=007 become strings. atoi cannot
        // overflow here because looksLikeInt has already checked the range.
        if (!quotedValue && looksLikeInt(value)) {
            v.type = qc::UIControlValue::Type::Int;
            v.intValue = std::atoi(value.c_str());
        } else {
            v.type = qc::UIControlValue::Type::String;
            v.stringValue = value;
        }
        // A key given twice on a line keeps its last value.
        e.props[key] = v;
    }
    return true;
}

std::string fail(const std::string& file, int line, const std::string& why) {
    return file + ":" + std::to_string(line) + ": " + why;
}

} // namespace

const char* kindName(int kind) {
    // Must come before the lookup, since kind indexes the array directly. "?" is not a known name,
    // so a form printed with it would not parse again.
    if (kind < qc::UIControlKind::First || kind > qc::UIControlKind::Last) return "?";
    return kKindNames[kind];
}

// Gives -1 for an unknown name, which parseForms reports.
int kindFromName(const std::string& name) { return wordIndex(kKindNames, 23, name); }

// Appends to out without clearing it, so forms already there count as duplicates too. That lets
// several sources be read into one vector while names stay unique across them.
bool parseForms(const std::string& text, const std::string& file, std::vector<qc::UIFormData>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    qc::UIFormData* form = nullptr;
    std::vector<std::string> w;
    std::vector<bool> q;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string why;
        if (!splitWords(line, w, q, why)) return (error = fail(file, lineNo, why), false);
        if (w.empty()) continue;
        // Only the bare word starts a form. A quoted "form" falls through and is refused below as
        // an element name, because it would be printed bare and read back as a header.
        if (w[0] == "form" && !q[0]) {
            if (w.size() != 2 || !plainWord(w[1])) return (error = fail(file, lineNo, "expected: form NAME"), false);
            for (const qc::UIFormData& f : out)
                if (f.name == w[1]) return (error = fail(file, lineNo, "form " + w[1] + " given twice"), false);
            out.emplace_back();
            // Growing out may move its forms, so the pointer is taken afresh after each
            // emplace_back. Element lines do not grow out, so it stays valid until the next
            // header.
            form = &out.back();
            form->name = w[1];
            continue;
        }
        if (!form) return (error = fail(file, lineNo, "an element before the first form line"), false);
        if (w.size() < 2) return (error = fail(file, lineNo, "expected: NAME KIND key=value..."), false);
        if (!plainWord(w[0]) || w[0] == "form")
            return (error = fail(file, lineNo, "element name \"" + w[0] + "\" is not a plain word"), false);
        qc::UIElementData e;
        e.name = w[0];
        e.kind = kindFromName(w[1]);
        if (e.kind < 0) return (error = fail(file, lineNo, "unknown kind \"" + w[1] + "\""), false);
        for (size_t i = 2; i < w.size(); ++i) {
            // The first '=' divides key from value, so text=a=b gives the value a=b. A word that
            // starts with '=' has an empty key, which plainWord refuses.
            size_t eq = w[i].find('=');
            if (eq == std::string::npos || !plainWord(w[i].substr(0, eq)))
                return (error = fail(file, lineNo, "expected key=value, got " + w[i]), false);
            if (!applyField(e, w[i].substr(0, eq), w[i].substr(eq + 1), q[i], why))
                return (error = fail(file, lineNo, why), false);
        }
        // A negative width means that no glyph= was given; the check waits until all words are
        // read because the keys may come in any order.
        if (e.kind == qc::UIControlKind::LabelFNT && e.glyphWidth < 0)
            return (error = fail(file, lineNo, "a bitmap-font label needs glyph=W,H,FIRST"), false);
        // Drops a glyph= given to another kind, which has no use for it, and restores the -1 mark.
        if (e.kind != qc::UIControlKind::LabelFNT) e.glyphWidth = e.glyphHeight = e.glyphStart = -1;
        if (!e.parent.empty()) {
            // Searches upwards from the nearest line, so with repeated names the closest one above
            // wins. The element itself is not in the list yet and cannot be its own parent. Each
            // parentIndex is therefore lower than the child's own index, and a pass from the top
            // meets parents first.
            for (int p = static_cast<int>(form->elements.size()) - 1; p >= 0; --p) {
                if (form->elements[static_cast<size_t>(p)].name == e.parent) {
                    e.parentIndex = p;
                    break;
                }
            }
            if (e.parentIndex < 0) return (error = fail(file, lineNo, "parent " + e.parent + " is not above this line"), false);
        }
        form->elements.push_back(std::move(e));
    }
    return true;
}

// Writes one line per element in stored order, which parseForms needs because a parent must stand
// above its children. Apart from the position, which is always printed, fields are left out at
// their usual value to keep lines short.
std::string printForm(const qc::UIFormData& form) {
    std::ostringstream o;
    // A fresh element, used to tell which fields still have their default value.
    const qc::UIElementData d;
    o << "form " << form.name << "\n";
    for (const qc::UIElementData& e : form.elements) {
        o << e.name << " " << kindName(e.kind);
        if (!e.parent.empty()) o << " parent=" << word(e.parent);
        o << " at=" << num(e.x) << "," << num(e.y);
        // This and the other tests against fixed values, such as 0 or 255, leave the field out at
        // that value, so reading back relies on UIElementData starting with the same one.
        if (e.width != 0.f || e.height != 0.f) o << " size=" << num(e.width) << "," << num(e.height);
        if (e.anchorX != d.anchorX || e.anchorY != d.anchorY) o << " anchor=" << num(e.anchorX) << "," << num(e.anchorY);
        if (e.z != d.z) o << " z=" << e.z;
        if (!e.visible) o << " visible=0";
        if (e.touchable) o << " touch=1";
        if (!e.picture.empty()) o << " picture=" << word(e.picture);
        if (!e.picture2.empty()) o << " picture2=" << word(e.picture2);
        if (!e.text.empty()) o << " text=" << quote(e.text);
        if (!e.font.empty()) o << " font=" << word(e.font);
        if (e.fontSize != d.fontSize) o << " fontSize=" << e.fontSize;
        if (e.colorR != 255 || e.colorG != 255 || e.colorB != 255)
            o << " color=" << int(e.colorR) << "," << int(e.colorG) << "," << int(e.colorB);
        if (e.opacity != d.opacity) o << " opacity=" << e.opacity;
        if (e.scale != d.scale) o << " scale=" << num(e.scale);
        if (e.enter != qc::UIEnterAnimation::None) o << " enter=" << kEnterNames[static_cast<int>(e.enter)];
        if (e.enterDelay != 0.f) o << " delay=" << num(e.enterDelay);
        if (e.kind == qc::UIControlKind::LabelFNT)
            o << " glyph=" << e.glyphWidth << "," << e.glyphHeight << "," << e.glyphStart;
        for (const auto& p : e.props) {
            // An integer is printed bare while a string goes through word, which quotes
            // number-like text, so the type survives reading back.
            o << " " << p.first << "=";
            if (p.second.type == qc::UIControlValue::Type::Int) o << p.second.intValue;
            else o << word(p.second.stringValue);
        }
        o << "\n";
    }
    return o.str();
}

// Works like parseForms: an action line opens a template, the lines below add steps to it, and out
// is appended to. Each step is built in a local and stored only once its arguments are accepted.
bool parseActions(const std::string& text, const std::string& file, std::vector<qc::ActionTemplate>& out,
                  std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    qc::ActionTemplate* current = nullptr;
    std::vector<std::string> w;
    std::vector<bool> q;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string why;
        if (!splitWords(line, w, q, why)) return (error = fail(file, lineNo, why), false);
        if (w.empty()) continue;
        if (w[0] == "action") {
            qc::ActionTemplate t;
            if (w.size() < 2 || !parseInt(w[1], 0, 32767, &t.id)) return (error = fail(file, lineNo, "expected: action N [repeat=R]"), false);
            for (size_t i = 2; i < w.size(); ++i) {
                // rfind with position 0 tests only the start of the word, and substr(7) skips the
                // seven characters of "repeat=".
                if (w[i].rfind("repeat=", 0) != 0 || !parseInt(w[i].substr(7), -1, 32767, &t.repeat))
                    return (error = fail(file, lineNo, "expected repeat=-1..32767"), false);
            }
            for (const qc::ActionTemplate& o : out)
                if (o.id == t.id) return (error = fail(file, lineNo, "action " + w[1] + " given twice"), false);
            out.push_back(t);
            // Taken again after each push_back, which may move the templates; step lines grow only
            // the steps inside one.
            current = &out.back();
            continue;
        }
        if (!current) return (error = fail(file, lineNo, "a step before the first action line"), false);
        qc::ActionStep s;
        int k = -1;
        for (const StepWord& sw : kStepWords)
            if (w[0] == sw.word) k = static_cast<int>(sw.kind);
        // "popblur" leaves k at -1 because it has no row in kStepWords, so it is let through here
        // and given its kind below.
        if (k < 0 && w[0] != "popblur") return (error = fail(file, lineNo, "unknown step \"" + w[0] + "\""), false);
        std::vector<std::string> args;
        for (size_t i = 1; i < w.size(); ++i) {
            // ease= may stand anywhere after the verb; the remaining words keep their order, so
            // the argument positions below do not depend on it.
            if (w[i].rfind("ease=", 0) == 0) {
                int e = wordIndex(kEaseNames, 5, w[i].substr(5));
                if (e < 0) return (error = fail(file, lineNo, "ease=none|in|out|inout|backout"), false);
                s.ease = static_cast<qc::ActionStep::Ease>(e);
            } else {
                args.push_back(w[i]);
            }
        }
        using K = qc::ActionStep::Kind;
        float secs = 0.f, a = 0.f, b = 0.f;
        // Tests the number of arguments before reading args[0], then stores the duration in secs,
        // which must lie within 0..30 seconds.
        auto timed = [&](size_t want) {
            return args.size() == want && parseFloat(args[0], &secs) && secs >= 0.f && secs <= 30.f;
        };
        if (w[0] == "popblur") {
            k = static_cast<int>(K::PopUpForm);
            // This value is all that separates popblur from pop; printActions looks at it to
            // choose the word.
            s.a = 1;
        }
        s.kind = static_cast<K>(k);
        bool ok = true;
        switch (s.kind) {
        case K::MoveBy:
        case K::MoveTo:
            // Takes a duration and a pair, as in "moveby 0.5 10,-20". The limit of 32767 on each
            // number lets the rounded values fit the 16-bit fields of the action file. If parsing
            // fails, the step is dropped after the switch.
            ok = timed(2) && parsePair(args[1], &a, &b) && std::fabs(a) <= 32767 && std::fabs(b) <= 32767;
            s.a = static_cast<int>(std::lround(a));
            s.b = static_cast<int>(std::lround(b));
            break;
        case K::ScaleTo:
        case K::FadeTo:
        case K::RotateBy:
            ok = timed(2) && parseInt(args[1], -32768, 32767, &s.a);
            break;
        case K::Delay: ok = timed(1); break;
        case K::Show:
        case K::Hide:
        case K::CloseTopPopUp: ok = args.empty(); break;
        case K::RunForm:
        case K::PopUpForm:
        case K::ClosePopUp:
        case K::DropForm:
            ok = args.size() == 1;
            if (ok) s.form = args[0];
            break;
        case K::RunOnControl: {
            // Expects FORM/CONTROL and an action number. Only the first '/' divides, so main/ok/x
            // means form main and control ok/x.
            ok = args.size() == 2 && args[0].find('/') != std::string::npos && parseInt(args[1], 0, 32767, &s.a);
            if (ok) {
                s.form = args[0].substr(0, args[0].find('/'));
                s.control = args[0].substr(args[0].find('/') + 1);
                // Refuses "/ok" and "main/", where one side is empty.
                ok = !s.form.empty() && !s.control.empty();
            }
            break;
        }
        }
        if (!ok) return (error = fail(file, lineNo, "bad arguments to " + w[0]), false);
        // Steps without a duration leave secs at 0.
        s.seconds = secs;
        current->steps.push_back(s);
    }
    return true;
}

// Prints the syntax that parseActions reads, with the steps indented by two blanks, which
// splitWords skips.
std::string printActions(const std::vector<qc::ActionTemplate>& templates) {
    std::ostringstream o;
    using K = qc::ActionStep::Kind;
    for (const qc::ActionTemplate& t : templates) {
        o << "action " << t.id;
        if (t.repeat != 0) o << " repeat=" << t.repeat;
        o << "\n";
        for (const qc::ActionStep& s : t.steps) {
            const char* verb = "?";
            for (const StepWord& sw : kStepWords)
                if (sw.kind == s.kind) verb = sw.word;
            // The table search above gives "pop" for this kind, so the variant has to replace it
            // afterwards.
            if (s.kind == K::PopUpForm && s.a == 1) verb = "popblur";
            o << "  " << verb;
            switch (s.kind) {
            case K::MoveBy:
            case K::MoveTo: o << " " << num(s.seconds) << " " << s.a << "," << s.b; break;
            case K::ScaleTo:
            case K::FadeTo:
            case K::RotateBy: o << " " << num(s.seconds) << " " << s.a; break;
            case K::Delay: o << " " << num(s.seconds); break;
            case K::RunForm:
            case K::PopUpForm:
            case K::ClosePopUp:
            case K::DropForm: o << " " << word(s.form); break;
            case K::RunOnControl: o << " " << s.form << "/" << s.control << " " << s.a; break;
            // Show, hide and closetop take no arguments, so the verb is enough.
            default: break;
            }
            if (s.ease != qc::ActionStep::Ease::None) o << " ease=" << kEaseNames[static_cast<int>(s.ease)];
            o << "\n";
        }
    }
    return o.str();
}

} // namespace formc
