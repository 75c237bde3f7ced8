// CellSlots: the sprites one layer of one cell has filed under it, kept in collection order (by
// sequence number), for Board's per-cell index. A cell holds one sprite per layer nearly always and
// briefly two or three (a piece walking in while a dying one still stands); the first kInline live
// in place, so filing and unfiling never allocate. A fuller cell moves its list to the heap until
// it has shrunk again, with one log line the first time.
//
// Depends on: nothing but the standard library.
#pragma once

#include <cstddef>
#include <vector>

class BoxSprite;

class CellSlots {
public:
    struct Slot {
        unsigned long seq;
        BoxSprite* sprite;
    };
    static constexpr size_t kInline = 4;

    size_t size() const { return _spilled ? _heap.size() : _count; }
    bool empty() const { return size() == 0; }
    const Slot* begin() const { return _spilled ? _heap.data() : _inline; }
    const Slot* end() const { return begin() + size(); }
    BoxSprite* front() const { return empty() ? nullptr : begin()->sprite; }

    // Files the sprite after every slot with a lower or equal sequence number.
    void insert(Slot slot);
    // Takes every slot of the sprite out; the others keep their order.
    void erase(const BoxSprite* sprite);
    void clear() {
        _count = 0;
        _heap.clear();
        _spilled = false;
    }

private:
    Slot _inline[kInline] = {};
    size_t _count = 0;        // slots in _inline while not spilled
    bool _spilled = false;    // the slots live in _heap
    std::vector<Slot> _heap;
};
