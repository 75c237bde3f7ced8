// A texture as the headless engine knows it: the picture's name (as asked for), the resolved file
// path and its size in pixels. Backends that draw keep their own pixel data keyed by the name.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& name, const std::string& fullPath, const Size& pixelSize,
                             bool sizeKnown);
    const std::string& getName() const { return _name; }
    const std::string& getPath() const { return _path; }  // "" when the file was not found
    const Size& getContentSize() const { return _size; }
    float getPixelsWide() const { return _size.width; }
    float getPixelsHigh() const { return _size.height; }
    // False when the size is the default because the file could not be read.
    bool isSizeKnown() const { return _sizeKnown; }

private:
    Texture2D() = default;
    std::string _name;
    std::string _path;
    Size _size;
    bool _sizeKnown = false;
};

} // namespace engine
