// Animations by name.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Drops the cache's references; the next getInstance() starts with an empty cache.
    static void destroyInstance();  // test hook

    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

private:
    AnimationCache() = default;
    // The counted reference keeps an autoreleased animation from create() alive after the pool
    // lets go of it.
    std::unordered_map<std::string, RefPtr<Animation>> _animations;
};

} // namespace engine
