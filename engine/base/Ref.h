// Reference counting for every engine object that is shared (nodes, actions, listeners, textures).
// An object starts with one reference owned by its creator; create() factories hand that reference
// to the current autorelease pool, which gives it up at the end of the frame. Whoever keeps an
// object beyond the frame retains it (a parent retains its children, the action manager its
// actions and their targets, RefPtr its pointee).
#pragma once

namespace engine {

class Ref {
public:
    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the current autorelease pool (released when the pool drains).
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
