// Reference counting; see Ref.h.
#include "engine/base/Ref.h"
#include "engine/base/Assert.h"


#include "engine/base/AutoreleasePool.h"
#include "engine/base/PoolManager.h"

namespace engine {

// A plain, non-atomic count drives the object's lifetime, and the release() that brings it to zero
// deletes the object.
Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(_referenceCount > 0, "retain of an object that is being deleted");
    ++_referenceCount;
}

void Ref::release() {
    ENGINE_ASSERT(_referenceCount > 0, "release of an object without references");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays unchanged here; each call adds another pool entry, and so another later
    // release().
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace engine
