// Draws every item of a recipe book and writes the results: pictures as PNG files under the
// output folder, frames packed into their atlas (sheet + plist), previews under the preview
// folder (skipped when there is none). Names ending in .jpg are written as PNG data: the desktop
// picture loader looks at the bytes, not the name. Depends on cairo, fontconfig, RecipeBook,
// Painter, AtlasPacker.
#pragma once

#include <map>
#include <string>

#include <cairo.h>

#include "RecipeBook.h"

namespace artgen {

class ArtGenerator {
public:
    static constexpr int kAtlasWidth = 1024;

    ArtGenerator(std::string outputDir, std::string previewDir)
        : _out(std::move(outputDir)), _preview(std::move(previewDir)) {}
    ~ArtGenerator();
    ArtGenerator(const ArtGenerator&) = delete;
    ArtGenerator& operator=(const ArtGenerator&) = delete;

    // False with one message naming the recipe line (or the file that could not be written).
    bool run(const RecipeBook& book, std::string* error);

    // Number of files written by the last run (pictures, sheets, plists, previews).
    int filesWritten() const { return _written; }
    // A drawn picture or frame by name, or null.
    cairo_surface_t* find(const std::string& name) const;

    // cairo and fontconfig keep font caches for the life of the process; a program (or test run)
    // calls this once at its very end, after every generator is gone, so leak checkers see a
    // clean exit.
    static void releaseFontCaches();

private:
    bool writePng(cairo_surface_t* surface, const std::string& dir, const std::string& path, std::string* error);
    bool writeText(const std::string& text, const std::string& path, std::string* error);
    bool flushAtlas(const RecipeItem* atlas, std::string* error);

    std::string _out, _preview;
    std::map<std::string, cairo_surface_t*> _drawn;
    std::vector<std::pair<std::string, cairo_surface_t*>> _pendingFrames;  // of the open atlas
    int _written = 0;
};

} // namespace artgen
