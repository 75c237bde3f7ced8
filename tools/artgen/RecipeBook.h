// Reads recipe files into templates and the ordered list of things to draw (pictures, atlas
// frames, previews, atlas declarations). Bodies stay as text lines: parameters, loops and
// expressions are expanded when a body is drawn (Painter). The format is in README.md.
// Depends on nothing but the C++ library.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace artgen {

struct SourceLine {
    std::string file;
    int line = 0;
    std::string text;  // comments already removed

    std::string where() const { return file + ":" + std::to_string(line); }
};

struct TemplateParam {
    std::string name;
    std::string defaultValue;
    bool hasDefault = false;
};

struct Template {
    std::string name;
    std::vector<TemplateParam> params;
    std::vector<SourceLine> body;
    SourceLine declared;
};

struct RecipeItem {
    enum class Type { Picture, Frame, Preview, Atlas };
    Type type = Type::Picture;
    std::string name;  // output path (picture, preview), frame name, or the atlas plist path
    std::string texture;  // atlas only: the packed picture's path
    std::string prefix;   // atlas only: put before every frame name in the plist
    std::string suffix;   // atlas only: put after it
    int width = 0, height = 0;
    std::vector<SourceLine> body;
    SourceLine declared;
};

class RecipeBook {
public:
    // Largest picture side accepted; an atlas may grow to this size too.
    static constexpr int kMaxSide = 4096;

    // Appends the file's items and templates. False with "file:line: reason" on the first error.
    bool loadFile(const std::string& path, std::string* error);
    // Same for text already in memory (tests); `name` is used in messages.
    bool loadText(const std::string& name, const std::string& text, std::string* error);

    const std::vector<RecipeItem>& items() const { return _items; }
    const Template* findTemplate(const std::string& name) const;

    // Splits a line into tokens: runs of non-blanks, or "quoted text" (quotes removed; a backslash
    // escapes the next character). `quoted[i]` says whether token i was quoted. False on an unclosed quote.
    static bool tokenize(const std::string& text, std::vector<std::string>* tokens, std::vector<bool>* quoted);
    // The line without its comment: a line whose first non-blank is '#', or from a " # " on.
    static std::string stripComment(const std::string& text);

private:
    std::vector<RecipeItem> _items;
    std::map<std::string, Template> _templates;
};

} // namespace artgen
