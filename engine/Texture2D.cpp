/*
 * Builds an autoreleased texture record from a name, path and size the caller has already
 * resolved; no file is read here.
 */
#include "engine/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& name, const std::string& fullPath, const Size& pixelSize,
                             bool sizeKnown) {
    Texture2D* t = new Texture2D();
    t->_name = name;
    t->_path = fullPath;
    t->_size = pixelSize;
    t->_sizeKnown = sizeKnown;
    t->autorelease();
    return t;
}

} // namespace engine
