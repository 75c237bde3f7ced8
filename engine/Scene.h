// Scene: the root of a scene graph. The director runs one scene at a time; its size is the
// director's window size. Its position places its bottom-left corner; scale and rotation pivot
// on its centre.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

public:
    // Public for subclasses built the usual way (construct, init, autorelease); prefer create().
    Scene();

protected:
};

} // namespace engine
