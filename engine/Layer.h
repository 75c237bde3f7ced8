// Layer: a full-window container node (the window's size, positioned by its bottom-left corner).
#pragma once

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    Layer();

protected:
};

} // namespace engine
