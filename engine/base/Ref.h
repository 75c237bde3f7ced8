// Reference counting for every engine object that is shared (nodes, actions, listeners, textures).
// An object starts with one reference owned by its creator; create() factories hand that reference
// to the current autorelease pool, which gives it up at the end of the frame. Whoever keeps an
// object beyond the frame retains it (a parent retains its children, the action manager its
// actions and their targets, RefPtr its pointee).
#pragma once

#include "engine/base/Assert.h"

namespace engine {

class Ref {
public:
    // Inline: every parent, action and RefPtr goes through these, many times a frame.
    void retain() {
        ENGINE_ASSERT(_referenceCount > 0, "retain of an object that is being deleted");
        ++_referenceCount;
    }
    // Deletes the object when the last reference goes.
    void release() {
        ENGINE_ASSERT(_referenceCount > 0, "release of an object without references");
        if (--_referenceCount == 0) delete this;
    }
    // Hands one reference to the current autorelease pool (released when the pool drains).
    // Inline, below: every create() passes through it.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

} // namespace engine

#include "engine/base/AutoreleasePool.h"
#include "engine/base/PoolManager.h"

namespace engine {

inline Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace engine
