// Autorelease pools; see AutoreleasePool.h.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Assert.h"

#include <algorithm>

#include "engine/base/PoolManager.h"
#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool::AutoreleasePool() { PoolManager::getInstance()->push(this); }

AutoreleasePool::~AutoreleasePool() {
    clear();
    PoolManager::getInstance()->pop(this);
}

void AutoreleasePool::clear() {
    ENGINE_ASSERT(!_clearing, "autorelease pool cleared from inside its own clear");
    if (_objects.empty()) return;  // many frames make nothing
    _clearing = true;
    // Releasing may delete objects whose destructors autorelease others; those land in _objects
    // again and wait for the next clear.
    std::vector<Ref*> objects;
    objects.swap(_objects);
    for (Ref* object : objects) object->release();
    // The list goes back (empty, with its room) unless releasing filled a new one: a frame makes
    // about as many objects as the last, and growing the list again each frame showed in profiles.
    objects.clear();
    if (_objects.empty()) _objects.swap(objects);
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
