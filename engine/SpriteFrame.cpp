/*
 * Builds autoreleased sprite frames; the short create forwards to the full one with no rotation,
 * no offset and the rectangle's own size.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rect) {
    return create(textureName, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    SpriteFrame* f = new SpriteFrame();
    f->_textureName = textureName;
    // Frames naming the same picture share one cached texture; an empty name gives none.
    f->_texture = TextureCache::getInstance()->addImage(textureName);
    f->_rect = rect;
    f->_rotated = rotated;
    f->_offset = offset;
    f->_originalSize = originalSize;
    f->autorelease();
    return f;
}

} // namespace engine
