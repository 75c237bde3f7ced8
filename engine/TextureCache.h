// The texture cache: one Texture2D per picture name. Headless it reads only the size from the
// PNG or JPEG header (through FileUtils); a missing or unreadable picture still gives a texture,
// of the default size 76 x 76 (one board cell), so that game code runs without the art.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static constexpr float kDefaultSide = 76.f;

    static TextureCache* getInstance();
    static void destroyInstance();  // test hook

    // Never null for a non-empty name; null for "".
    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

} // namespace engine
