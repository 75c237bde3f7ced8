// The stack of autorelease pools. There is always at least one pool (created on first use); a
// scoped AutoreleasePool pushes itself and pops on destruction.
#pragma once

#include <vector>

namespace engine {

class AutoreleasePool;

class PoolManager {
public:
    static PoolManager* getInstance() { return s_instance ? s_instance : createInstance(); }
    // Test hook: drains and destroys every pool.
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() const { return _pools.back(); }
    bool isObjectInPools(const class Ref* object) const;

private:
    friend class AutoreleasePool;
    static PoolManager* s_instance;
    static PoolManager* createInstance();
    PoolManager();
    ~PoolManager();
    void push(AutoreleasePool* pool) { _pools.push_back(pool); }
    void pop(AutoreleasePool* pool);

    std::vector<AutoreleasePool*> _pools;
    AutoreleasePool* _defaultPool = nullptr;
};

} // namespace engine
