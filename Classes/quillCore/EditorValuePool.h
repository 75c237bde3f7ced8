// qc::EditorValuePool<T>: each distinct value stored once, addressed by a 16-bit index, so that
// a table of many rows with repeated values stays small. A pool holds at most 65,536 values;
// a value that would need a 65,537th slot is refused. No dependencies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qc {

template <typename T>
class EditorValuePool {
public:
    static constexpr size_t kCapacity = 65536;

    // Index of the value, appended when new. False when the pool is full.
    bool intern(const T& value, uint16_t& index) {
        auto found = _lookup.find(value);
        if (found != _lookup.end()) {
            index = found->second;
            return true;
        }
        if (_values.size() >= kCapacity) return false;
        index = static_cast<uint16_t>(_values.size());
        _lookup.emplace(value, index);
        _values.push_back(value);
        return true;
    }

    // Null for an index the pool does not hold.
    const T* at(size_t index) const { return index < _values.size() ? &_values[index] : nullptr; }
    size_t size() const { return _values.size(); }
    void clear() {
        _values.clear();
        _lookup.clear();
    }

private:
    std::vector<T> _values;
    std::map<T, uint16_t> _lookup;
};

struct EditorValuePools {
    EditorValuePool<std::string> texts;
    EditorValuePool<int> ints;
    EditorValuePool<std::pair<int, int>> pairs;

    void clear() {
        texts.clear();
        ints.clear();
        pairs.clear();
    }
};

} // namespace qc
