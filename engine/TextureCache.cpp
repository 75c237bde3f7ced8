// The headless texture cache; see TextureCache.h.
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/ImageInfo.h"

namespace engine {

namespace {
TextureCache* s_instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!s_instance) s_instance = new TextureCache();
    return s_instance;
}

void TextureCache::destroyInstance() {
    // Drops the cache's references; the next getInstance starts an empty cache.
    delete s_instance;
    s_instance = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = _textures.find(name);
    // A hit returns the stored texture without touching the file again.
    if (it != _textures.end()) return it->second.get();
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(name);
    Size size(kDefaultSide, kDefaultSide);
    bool known = false;
    if (!path.empty()) {
        // Read by the name: the resolved path may itself be relative to a search path.
        std::vector<unsigned char> data = files->getDataFromFile(name);
        Size read;
        // The size counts as known only when the header was read; otherwise the 76 x 76 default
        // stays.
        if (readImageSize(data.data(), data.size(), &read)) {
            size = read;
            known = true;
        }
    }
    Texture2D* texture = Texture2D::create(name, path, size, known);
    // The map's reference keeps the texture alive past the autorelease pool. Fallback textures are
    // stored too, so a picture that appears later is not noticed until its entry is removed.
    _textures.emplace(name, RefPtr<Texture2D>(texture));
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.get();
}

// Sprites and frames holding the texture keep it; a later addImage makes a separate object.
void TextureCache::removeTextureForKey(const std::string& name) { _textures.erase(name); }

void TextureCache::removeAllTextures() { _textures.clear(); }

} // namespace engine
