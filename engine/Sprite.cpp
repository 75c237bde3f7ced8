// Sprite; see Sprite.h.
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Shared path of the static create functions: construct, run the given init step, then either
// delete the sprite and answer null or hand it to the autorelease pool. The caller gets no
// reference of its own and must retain the sprite or add it to a parent to keep it.
template <typename Init>
Sprite* make(Init init) {
    Sprite* s = new Sprite();
    if (!init(s)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}
} // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file) {
    if (file.empty()) return false;
    setTexture(file);
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    if (file.empty()) return false;
    setTexture(file);
    // Must follow setTexture, which resets the rectangle and the content size to the whole
    // texture.
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (name.empty()) return false;
    setSpriteFrame(name);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    if (file.empty()) {
        // An empty name clears the picture through the pointer overload, which leaves an empty
        // name and a zero content size.
        setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTexture(Texture2D* texture) {
    // A plain texture replaces any frame, so getSpriteFrame answers null afterwards and the
    // rectangle covers the whole texture, unrotated.
    _frame = nullptr;
    _texture = texture;
    _pictureName = texture ? texture->getName() : std::string();
    Size size = texture ? texture->getContentSize() : Size::ZERO;
    _rect = Rect(Vec2::ZERO, size);
    _rectRotated = false;
    setContentSize(size);
}

// Changes only the rectangle and the content size; the texture, the frame and the rotated flag
// stay as they were.
void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame leaves the current picture alone, whereas a null texture clears it.
    if (!frame) return;
    _frame = frame;
    _texture = frame->getTexture();
    // Frames made by hand have no name until the cache registers them, so the texture's name
    // stands in.
    _pictureName = frame->getName().empty() ? frame->getTextureName() : frame->getName();
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    // The size is the untrimmed one: a 40 x 30 rectangle cut from a 50 x 50 original gives a 50 x
    // 50 node.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame) {
        setSpriteFrame(frame);
        return;
    }
    // Keep the name so that tests and tools still see what was meant to be shown.
    logAt(LogLevel::Debug, "Sprite: no sprite frame named %s", frameName.c_str());
    _frame = nullptr;
    _texture = nullptr;
    _pictureName = frameName;
    Size size(TextureCache::kDefaultSide, TextureCache::kDefaultSide);
    _rect = Rect(Vec2::ZERO, size);
    _rectRotated = false;
    setContentSize(size);
}

const std::string& Sprite::getTextureName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    return _texture ? _texture->getName() : kNone;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) { renderer.drawSprite(*this, nodeToWorld); }

} // namespace engine
