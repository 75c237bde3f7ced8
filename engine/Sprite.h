// Sprite: a node that shows a picture or a sprite frame. Headless it keeps the picture's name,
// the frame rectangle and the size (the real pixel size when the PNG/JPEG header can be read,
// else 76 x 76, see TextureCache). The content size is the frame's original size. Anchor (0.5, 0.5).
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();  // no picture
    // Null for an empty name.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame missing from the cache still gives a sprite: it keeps the name, takes the default
    // size and logs one line, so that game code runs without the atlas (a real backend then shows
    // nothing). Null for an empty name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const { return _frame.get() == frame; }

    // The picture's name: the sprite frame's name when shown from a frame, else the file name.
    const std::string& getPictureName() const { return _pictureName; }
    const std::string& getTextureName() const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    Sprite();

protected:

private:
    RefPtr<Texture2D> _texture;
    RefPtr<SpriteFrame> _frame;
    Rect _rect;
    bool _rectRotated = false;
    std::string _pictureName;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace engine
