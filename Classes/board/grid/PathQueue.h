// PathQueue: the cells a piece has still to walk, in order. A refill queues one step and walks it
// at once, so the queue holds one or two steps nearly always; those live in place, and only a
// longer queue moves to the heap (pieces are made by the thousand, and a heap block each was a
// good part of making one).
//
// Depends on: PathPos.
#pragma once

#include <cstddef>
#include <vector>

#include "board/grid/PathPos.h"

class PathQueue {
public:
    static constexpr size_t kInline = 2;

    size_t size() const { return _spilled ? _heap.size() : _count; }
    bool empty() const { return size() == 0; }
    const PathPos* begin() const { return _spilled ? _heap.data() : _inline; }
    const PathPos* end() const { return begin() + size(); }
    const PathPos& operator[](size_t i) const { return begin()[i]; }

    void push_back(const PathPos& step) {
        if (!_spilled && _count < kInline) {
            _inline[_count++] = step;
            return;
        }
        spill();
        _heap.push_back(step);
    }
    void clear() {
        _count = 0;
        _heap.clear();
        _spilled = false;
    }

private:
    void spill() {
        if (_spilled) return;
        _heap.assign(_inline, _inline + _count);
        _spilled = true;
    }

    PathPos _inline[kInline];
    size_t _count = 0;     // steps in _inline while not spilled
    bool _spilled = false; // the steps live in _heap
    std::vector<PathPos> _heap;
};
