// Draws a recipe body onto a cairo context: expands $parameters and {expressions}, runs repeat
// blocks and template calls, and turns each drawing statement into cairo paths and paints.
// Depends on cairo, RecipeBook (templates), Paint and Expression.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <cairo.h>

#include "RecipeBook.h"

namespace artgen {

class Painter {
public:
    using Scope = std::map<std::string, std::string>;
    // Finds an already drawn picture or frame by its name for the image statement; null if none.
    using PictureLookup = std::function<cairo_surface_t*(const std::string&)>;

    Painter(const RecipeBook& book, PictureLookup lookup) : _book(book), _lookup(std::move(lookup)) {}

    // False with "file:line: reason" on the first statement that cannot be drawn.
    bool draw(cairo_t* cr, const std::vector<SourceLine>& body, std::string* error);

    // $name / ${name} from the scope, then every {expression} replaced by its value.
    static bool expand(const std::string& text, const Scope& scope, std::string* out, std::string* error);

private:
    bool runBody(cairo_t* cr, const std::vector<SourceLine>& body, Scope scope, int depth, std::string* error);
    bool runStatement(cairo_t* cr, const SourceLine& at, const std::vector<std::string>& tokens,
                      const std::vector<bool>& quoted, Scope* scope, int depth, std::string* error);

    const RecipeBook& _book;
    PictureLookup _lookup;
};

} // namespace artgen
