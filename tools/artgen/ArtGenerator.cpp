/*
 * Walks the recipe items once, in book order, drawing each on its own surface and writing it as
 * its type asks. Frames are held back until the next atlas item or the end of the book, when they
 * are packed and written as one sheet with its plist. The map of drawn surfaces owns them all
 * until the generator is destroyed; the pending list only borrows them. The first failure stops
 * the run with its message in `error`, and files already written stay on disk.
 */
#include "ArtGenerator.h"

#include <filesystem>
#include <fstream>

#include <fontconfig/fontconfig.h>

#include "AtlasPacker.h"
#include "Painter.h"

namespace artgen {

namespace fs = std::filesystem;

// Pending frames point at these same surfaces, so they must not be destroyed a second time.
ArtGenerator::~ArtGenerator() {
    for (auto& entry : _drawn)
        cairo_surface_destroy(entry.second);
}

// The order matters: cairo's font caches hold fontconfig objects, which have to be let go before
// fontconfig shuts down.
void ArtGenerator::releaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

// The surface stays owned by the generator. The painter looks names up through this during a run,
// so a recipe can use only items drawn before it.
cairo_surface_t* ArtGenerator::find(const std::string& name) const {
    auto it = _drawn.find(name);
    return it == _drawn.end() ? nullptr : it->second;
}

bool ArtGenerator::writePng(cairo_surface_t* surface, const std::string& dir, const std::string& path,
                            std::string* error) {
    fs::path full = fs::path(dir) / path;
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(full.parent_path(), ec);
    if (ec) {
        *error = full.parent_path().string() + ": cannot create the folder (" + ec.message() + ")";
        return false;
    }
    cairo_status_t status = cairo_surface_write_to_png(surface, full.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = full.string() + ": cannot write (" + cairo_status_to_string(status) + ")";
        return false;
    }
    ++_written;
    return true;
}

bool ArtGenerator::writeText(const std::string& text, const std::string& path, std::string* error) {
    fs::path full = fs::path(_out) / path;
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    std::ofstream o(full, std::ios::binary | std::ios::trunc);
    o << text;
    // Closing first pushes out buffered text, so a full disk shows in the stream's state before it
    // is tested.
    o.close();
    if (ec || !o) {
        *error = full.string() + ": cannot write";
        return false;
    }
    ++_written;
    return true;
}

bool ArtGenerator::flushAtlas(const RecipeItem* atlas, std::string* error) {
    if (!atlas)
        return true;
    std::vector<AtlasFrame> frames;
    for (auto& f : _pendingFrames)
        frames.push_back(AtlasFrame{atlas->prefix + f.first + atlas->suffix, f.second, 0, 0});
    // The next atlas starts with no frames, even if packing this one fails. The surfaces live on
    // in the map.
    _pendingFrames.clear();
    int w = 0, h = 0;
    if (!AtlasPacker::pack(&frames, kAtlasWidth, RecipeBook::kMaxSide, &w, &h, error)) {
        *error = atlas->declared.where() + ": " + *error;
        return false;
    }
    // The sheet is named relative to the plist's own folder, as the cache resolves it.
    fs::path plistDir = fs::path(atlas->name).parent_path();
    fs::path texture = fs::path(atlas->texture);
    // With plist ui/a.plist, texture ui/a.png is named a.png, while img/a.png keeps its whole
    // path.
    std::string textureName = texture.parent_path() == plistDir ? texture.filename().string() : atlas->texture;
    cairo_surface_t* sheet = AtlasPacker::compose(frames, w, h);
    bool ok = writePng(sheet, _out, atlas->texture, error) &&
              writeText(AtlasPacker::plistText(frames, textureName, w, h), atlas->name, error);
    cairo_surface_destroy(sheet);
    return ok;
}

// The file count restarts with each run but the drawn surfaces stay, so running the same book
// twice on one generator fails as drawn twice.
bool ArtGenerator::run(const RecipeBook& book, std::string* error) {
    _written = 0;
    Painter painter(book, [this](const std::string& name) { return find(name); });
    const RecipeItem* openAtlas = nullptr;
    for (const RecipeItem& item : book.items()) {
        if (item.type == RecipeItem::Type::Atlas) {
            if (!flushAtlas(openAtlas, error))
                return false;
            openAtlas = &item;
            continue;
        }
        if (_drawn.count(item.name)) {
            *error = item.declared.where() + ": '" + item.name + "' is drawn twice";
            return false;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, item.width, item.height);
        cairo_t* cr = cairo_create(surface);
        bool ok = painter.draw(cr, item.body, error);
        // A cairo context keeps its first error, so one check after drawing covers every call, but
        // it must be read before the context is destroyed.
        cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        if (ok && status != CAIRO_STATUS_SUCCESS) {
            *error = item.declared.where() + ": drawing failed (" + cairo_status_to_string(status) + ")";
            ok = false;
        }
        if (!ok) {
            cairo_surface_destroy(surface);
            return false;
        }
        cairo_surface_flush(surface);
        // From here the map owns the surface, so the error returns below do not destroy it.
        _drawn[item.name] = surface;
        if (item.type == RecipeItem::Type::Frame) {
            _pendingFrames.emplace_back(item.name, surface);
        } else if (item.type == RecipeItem::Type::Picture) {
            if (!writePng(surface, _out, item.name, error))
                return false;
        } else if (!_preview.empty() && !writePng(surface, _preview, item.name, error)) {
            return false;
        }
    }
    // The last atlas has no later atlas item to trigger its writing.
    return flushAtlas(openAtlas, error);
}

} // namespace artgen
