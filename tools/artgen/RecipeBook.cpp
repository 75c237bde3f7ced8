/*
 * Turns recipe text into templates and an ordered item list in one forward pass. loadFile reads
 * the whole file and hands it to loadText, which strips comments, drops blank lines while keeping
 * the real line numbers, then handles one statement at a time by its first word. A statement with
 * a block lets readBody move the shared line index on to the matching "end", so the main loop
 * resumes after it. Repeated loads add to the same _items and _templates, so load order matters.
 * The first error stops the pass, but whatever was stored before it stays in the book.
 */
#include "RecipeBook.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

bool isBlockOpener(const std::vector<std::string>& tokens) {
    return !tokens.empty() && tokens[0] == "repeat";
}

// The word must stand alone: "end" followed by another token is an ordinary body line and closes
// nothing.
bool isEnd(const std::vector<std::string>& tokens) { return tokens.size() == 1 && tokens[0] == "end"; }

// Accepts a whole decimal number from 1 to kMaxSide and leaves *out alone otherwise. "64" passes;
// "64px" stops at 'p' and fails. A number too big for long comes back from strtol as its largest
// value, so the range test refuses it too.
bool parseSide(const std::string& text, int* out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 1 || v > RecipeBook::kMaxSide)
        return false;
    *out = static_cast<int>(v);
    return true;
}

bool isName(const std::string& s) {
    if (s.empty())
        return false;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// Output paths stay inside the output folder: relative, no "..", no empty parts.
bool isSafeRelativePath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos)
        return false;
    std::stringstream ss(p);
    std::string part;
    // "a//b" yields an empty middle part and is refused here.
    while (std::getline(ss, part, '/'))
        if (part.empty() || part == "." || part == "..")
            return false;
    // getline gives no empty part after a final slash, so "a/b/" passes the loop and has to be
    // caught separately.
    return p.back() != '/';
}

} // namespace

// A '#' after the start of the line begins a comment only with a blank before it and a blank or
// the end of the text after it, which lets values such as #fff survive: "fill #fff # red" becomes
// "fill #fff ". Inside quotes '#' is plain text.
std::string RecipeBook::stripComment(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#')
        return std::string();
    bool inQuote = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && inQuote) {
            // Skips the escaped character, so that \" does not end the quoted part.
            ++i;
        } else if (c == '"') {
            inQuote = !inQuote;
        } else if (!inQuote && c == '#' && i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t') &&
                   (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t')) {
            return text.substr(0, i);
        }
    }
    return text;
}

// A quote is special only at the start of a token; in the middle of a run it is an ordinary
// character. For example, say "a b" c gives the three tokens say, a b and c, and "" gives one
// empty token. When the result is false, the vectors hold just the tokens read before the unclosed
// quote.
bool RecipeBook::tokenize(const std::string& text, std::vector<std::string>* tokens, std::vector<bool>* quoted) {
    tokens->clear();
    if (quoted)
        quoted->clear();
    size_t i = 0;
    while (i < text.size()) {
        // '\r' counts as a blank because files are read in binary mode and may keep Windows line
        // ends.
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        if (i >= text.size())
            break;
        std::string tok;
        bool q = false;
        if (text[i] == '"') {
            q = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '\\' && i < text.size()) {
                    tok += text[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    tok += c;
                }
            }
            if (!closed)
                return false;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                tok += text[i++];
        }
        tokens->push_back(tok);
        if (quoted)
            quoted->push_back(q);
    }
    return true;
}

const Template* RecipeBook::findTemplate(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : &it->second;
}

bool RecipeBook::loadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read the recipe file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(path, ss.str(), error);
}

bool RecipeBook::loadText(const std::string& name, const std::string& text, std::string* error) {
    std::vector<SourceLine> lines;
    {
        std::stringstream ss(text);
        std::string raw;
        int n = 0;
        while (std::getline(ss, raw)) {
            // Counted before blank and comment lines are dropped, so messages match the line
            // numbers seen in an editor.
            ++n;
            std::string stripped = stripComment(raw);
            if (stripped.find_first_not_of(" \t\r") != std::string::npos)
                lines.push_back(SourceLine{name, n, stripped});
        }
    }

    auto fail = [&](const SourceLine& at, const std::string& why) {
        *error = at.where() + ": " + why;
        return false;
    };

    // Collects the lines of a block up to its own "end", counting nested repeat blocks.
    auto readBody = [&](size_t* i, std::vector<SourceLine>* body) {
        const SourceLine& opener = lines[*i];
        int depth = 1;
        for (++*i; *i < lines.size(); ++*i) {
            std::vector<std::string> t;
            if (!tokenize(lines[*i].text, &t, nullptr))
                return fail(lines[*i], "unclosed quote");
            if (isBlockOpener(t))
                ++depth;
            else if (isEnd(t) && --depth == 0)
                return true;
            body->push_back(lines[*i]);
        }
        return fail(opener, "block is never closed with 'end'");
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        // The reference stays on the opening line even after readBody has advanced i, so later
        // errors still point at the statement itself.
        const SourceLine& at = lines[i];
        std::vector<std::string> t;
        if (!tokenize(at.text, &t, nullptr))
            return fail(at, "unclosed quote");
        // t[0] exists because lines holds only texts with at least one non-blank character.
        const std::string& cmd = t[0];
        if (cmd == "template") {
            if (t.size() < 2 || !isName(t[1]))
                return fail(at, "template needs a name (letters, digits, _)");
            Template tpl;
            tpl.name = t[1];
            tpl.declared = at;
            for (size_t k = 2; k < t.size(); ++k) {
                TemplateParam p;
                // "w=10" gives name w with default 10. "w=" gives an empty default that still
                // counts as one, which is why hasDefault is kept apart from the value. Without
                // '=', substr takes the whole token as the name.
                size_t eq = t[k].find('=');
                p.name = t[k].substr(0, eq);
                if (eq != std::string::npos) {
                    p.defaultValue = t[k].substr(eq + 1);
                    p.hasDefault = true;
                }
                if (!isName(p.name))
                    return fail(at, "bad parameter name '" + p.name + "'");
                tpl.params.push_back(p);
            }
            if (!readBody(&i, &tpl.body))
                return false;
            // Template names are shared by all files loaded into this book, so a later file cannot
            // replace an earlier template.
            if (_templates.count(tpl.name))
                return fail(at, "template '" + tpl.name + "' is defined twice");
            _templates[tpl.name] = tpl;
        } else if (cmd == "picture" || cmd == "frame" || cmd == "preview") {
            RecipeItem item;
            item.type = cmd == "picture" ? RecipeItem::Type::Picture
                        : cmd == "frame" ? RecipeItem::Type::Frame
                                         : RecipeItem::Type::Preview;
            item.declared = at;
            if (t.size() < 4)
                return fail(at, cmd + " needs a name, a width and a height");
            item.name = t[1];
            // A frame name obeys the path rules and may not contain '/' either: "ui/ok" works for
            // a picture but not for a frame.
            if (item.type == RecipeItem::Type::Frame ? !isSafeRelativePath(item.name) || item.name.find('/') != std::string::npos
                                                     : !isSafeRelativePath(item.name))
                return fail(at, "bad name '" + item.name + "'");
            if (!parseSide(t[2], &item.width) || !parseSide(t[3], &item.height))
                return fail(at, "width and height must be whole numbers from 1 to " + std::to_string(kMaxSide));
            if (t.size() > 4) {
                if (t[4] != "use" || t.size() < 6)
                    return fail(at, "after the size only 'use TEMPLATE arguments...' may follow");
                // One-line form: the rest of the line is the body.
                size_t usePos = at.text.find(" use ");
                item.body.push_back(SourceLine{at.file, at.line, at.text.substr(usePos + 1)});
            } else if (!readBody(&i, &item.body)) {
                return false;
            }
            if (item.type == RecipeItem::Type::Frame) {
                // The search covers items from files loaded earlier too, so the atlas may be
                // declared in another file as long as that file is read first.
                bool haveAtlas = false;
                for (const RecipeItem& it : _items)
                    if (it.type == RecipeItem::Type::Atlas)
                        haveAtlas = true;
                if (!haveAtlas)
                    return fail(at, "frame before any atlas declaration");
            }
            _items.push_back(item);
        } else if (cmd == "atlas") {
            RecipeItem item;
            item.type = RecipeItem::Type::Atlas;
            item.declared = at;
            if (t.size() < 3)
                return fail(at, "atlas needs a plist path, a picture path and optionally prefix=... suffix=...");
            item.name = t[1];
            item.texture = t[2];
            if (!isSafeRelativePath(item.name) || !isSafeRelativePath(item.texture))
                return fail(at, "bad atlas path");
            for (size_t k = 3; k < t.size(); ++k) {
                // rfind with position 0 tests only the start of the token; 7 is the length of both
                // "prefix=" and "suffix=".
                if (t[k].rfind("prefix=", 0) == 0)
                    item.prefix = t[k].substr(7);
                else if (t[k].rfind("suffix=", 0) == 0)
                    item.suffix = t[k].substr(7);
                else
                    return fail(at, "unknown atlas option '" + t[k] + "'");
            }
            _items.push_back(item);
        } else {
            return fail(at, "unknown statement '" + cmd + "' (expected template, picture, frame, preview or atlas)");
        }
    }
    return true;
}

} // namespace artgen
