/*
 * Keeps one lazily created table of animations by name, each entry holding a reference until it is
 * replaced, removed or the table is destroyed. Access has no locking.
 */
#include "engine/AnimationCache.h"

namespace engine {

namespace {
AnimationCache* s_instance = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
    if (!s_instance) s_instance = new AnimationCache();
    return s_instance;
}

void AnimationCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // Adding under a name already in use replaces the earlier animation.
    if (animation) _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

} // namespace engine
