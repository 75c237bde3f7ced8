// CellSlots: insert and erase over the in-place slots or, for a crowded cell, the heap list.

#include "board/grid/CellSlots.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {
// The sequence number comes first because upper_bound passes the searched value before the
// element.
bool seqBefore(unsigned long seq, const CellSlots::Slot& slot) { return seq < slot.seq; }
} // namespace

void CellSlots::insert(Slot slot) {
    // A sprite joining its collection has the highest number yet, so it nearly always goes last.
    if (!_spilled && _count < kInline && (_count == 0 || _inline[_count - 1].seq <= slot.seq)) {
        _inline[_count++] = slot;
        return;
    }
    if (!_spilled && _count < kInline) {
        Slot* at = std::upper_bound(_inline, _inline + _count, slot.seq, seqBefore);
        std::move_backward(at, _inline + _count, _inline + _count + 1);
        *at = slot;
        ++_count;
        return;
    }
    if (!_spilled) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            engine::log("board: more than %zu sprites filed in one cell layer; that cell's index moves to the heap",
                        kInline);
        }
        _heap.assign(_inline, _inline + _count);
        _spilled = true;
    }
    _heap.insert(std::upper_bound(_heap.begin(), _heap.end(), slot.seq, seqBefore), slot);
}

void CellSlots::erase(const BoxSprite* sprite) {
    auto other = [sprite](const Slot& s) { return s.sprite != sprite; }; // the slots that stay
    if (!_spilled) {
        // A sprite that is not filed here leaves the count as it was.
        _count = static_cast<size_t>(std::remove_if(_inline, _inline + _count, [&](const Slot& s) { return !other(s); }) - _inline);
        return;
    }
    _heap.erase(std::remove_if(_heap.begin(), _heap.end(), [&](const Slot& s) { return !other(s); }), _heap.end());
    // At four or fewer the list fits in place again, so the copy cannot overrun _inline.
    if (_heap.size() <= kInline) {
        std::copy(_heap.begin(), _heap.end(), _inline);
        _count = _heap.size();
        _heap.clear();
        _spilled = false;
    }
}
