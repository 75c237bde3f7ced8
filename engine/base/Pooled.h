// Pooled<T>: gives T an operator new/delete that keep freed blocks of exactly sizeof(T) on a free
// list for the next object, instead of returning them to the heap. For the short-lived objects a
// game makes by the thousand each second (sequences, piece walks): most of their cost was the
// allocator. A class derived from T with another size goes to the ordinary heap. The list grows to
// the most such objects alive at once and keeps that; main thread only, like the scene engine.
// Sanitizer builds skip the pool, so that a use after free is still caught there.
//
//   class Sequence : public ActionInterval, public Pooled<Sequence> { ... };
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOLED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOLED_HEAP 1
#endif
#endif

namespace engine {

template <typename T>
class Pooled {
public:
    static void* operator new(std::size_t size) {
#ifndef ENGINE_POOLED_HEAP
        if (size == sizeof(T) && freeList()) {
            Block* block = freeList();
            freeList() = block->next;
            return block;
        }
#endif
        return ::operator new(size < sizeof(Block) ? sizeof(Block) : size);
    }
    static void operator delete(void* p, std::size_t size) {
        if (!p) return;
#ifndef ENGINE_POOLED_HEAP
        if (size == sizeof(T)) {
            Block* block = static_cast<Block*>(p);
            block->next = freeList();
            freeList() = block;
            return;
        }
#endif
        (void)size;
        ::operator delete(p);
    }

private:
    struct Block {
        Block* next;
    };
    static Block*& freeList() {
        static Block* head = nullptr;
        return head;
    }
};

} // namespace engine
