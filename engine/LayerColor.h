// LayerColor: a layer filled with one colour at an opacity; the window's size unless given.
#pragma once

#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);

    void changeWidth(float w) { setContentSize(Size(w, getContentSize().height)); }
    void changeHeight(float h) { setContentSize(Size(getContentSize().width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    LayerColor();

protected:
};

} // namespace engine
