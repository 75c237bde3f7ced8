// The stack of autorelease pools; see PoolManager.h.
#include "engine/base/PoolManager.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"

namespace engine {

PoolManager* PoolManager::s_instance = nullptr;

PoolManager* PoolManager::createInstance() {
    s_instance = new PoolManager();
    // The default pool pushes itself, which needs s_instance set.
    s_instance->_defaultPool = new AutoreleasePool();
    return s_instance;
}

void PoolManager::destroyInstance() {
    if (!s_instance) return;
    // Pools may still be referenced by scoped objects of a test; clear them all, then delete the
    // default one (scoped pools pop themselves from a fresh manager harmlessly).
    while (s_instance->_pools.size() > 1) {
        AutoreleasePool* pool = s_instance->_pools.back();
        pool->clear();
        s_instance->_pools.pop_back();
    }
    // Objects freed by a clear may autorelease others; clear until the pool stays empty.
    for (int i = 0; i < 64 && s_instance->_defaultPool->size() > 0; ++i) s_instance->_defaultPool->clear();
    delete s_instance->_defaultPool;  // pops itself
    delete s_instance;
    s_instance = nullptr;
}

PoolManager::PoolManager() = default;
PoolManager::~PoolManager() = default;

void PoolManager::pop(AutoreleasePool* pool) {
    auto it = std::find(_pools.begin(), _pools.end(), pool);
    if (it != _pools.end()) _pools.erase(it);
}

bool PoolManager::isObjectInPools(const Ref* object) const {
    for (AutoreleasePool* pool : _pools)
        if (pool->contains(object)) return true;
    return false;
}

} // namespace engine
