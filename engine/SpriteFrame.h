// A sprite frame: a rectangle of a texture, in pixels with the origin at the top-left of the
// picture, possibly stored rotated by 90 degrees in the atlas, with the offset of its trimmed
// rectangle and the original (untrimmed) size.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The rectangle of the named picture; the original size is the rectangle's size.
    static SpriteFrame* create(const std::string& textureName, const Rect& rect);
    static SpriteFrame* create(const std::string& textureName, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    const std::string& getTextureName() const { return _textureName; }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    // The name under which the frame is registered in the cache ("" when made by hand).
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

private:
    SpriteFrame() = default;
    std::string _textureName;
    std::string _name;
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

} // namespace engine
