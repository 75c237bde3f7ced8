// An autorelease pool: objects handed to it are released once when it is cleared. The director
// clears the current pool at the end of every frame (PoolManager).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool(); // clears, then leaves the pool stack

    // Inline: every create() passes through here.
    void addObject(Ref* object) { _objects.push_back(object); }
    // Releases every object once. Objects autoreleased while clearing land in the pool again and
    // are released by the next clear.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    bool _clearing = false;
};

} // namespace engine
