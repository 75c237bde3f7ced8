// RefPtr<T>: holds one reference to a Ref-derived object for as long as it points to it.
// Collections of nodes outside the scene graph keep them through RefPtr.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _ptr(p) { if (_ptr) _ptr->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o._ptr) {}
    RefPtr(RefPtr&& o) noexcept : _ptr(o._ptr) { o._ptr = nullptr; }
    template <typename U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) { reset(o._ptr); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) { T* old = _ptr; _ptr = o._ptr; o._ptr = nullptr; if (old) old->release(); }
        return *this;
    }
    RefPtr& operator=(T* p) { reset(p); return *this; }
    RefPtr& operator=(std::nullptr_t) { reset(); return *this; }

    // Retains the new pointee before releasing the old one, so p may be owned only by *this.
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = _ptr;
        _ptr = p;
        if (old) old->release();
    }

    T* get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    operator T*() const { return _ptr; }
    bool operator==(const RefPtr& o) const { return _ptr == o._ptr; }
    bool operator!=(const RefPtr& o) const { return _ptr != o._ptr; }

private:
    T* _ptr = nullptr;
};

} // namespace engine
