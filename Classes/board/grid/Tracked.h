// Tracked<T, Owner, Changed>: a plain value field that tells its owner of every change. The board
// keeps a version that must move whenever a cell's layers, a piece's kind or a piece's motion
// state change; those fields are read and written all over the turn rules, so rather than a
// setter at every write they carry the report with them. Reads and writes look like the plain
// field's: it converts to T and takes a T.
//
// A copy is only a value: copy-constructed it reports to nobody (a cell copied out of a board is
// no longer that board's cell), and assigning to a tracked field keeps its own owner.
//
// Depends on: nothing.
#pragma once

#include <type_traits>

template <typename T, typename Owner, void (*Changed)(Owner* owner, T before, T after)>
class Tracked {
public:
    Tracked() = default;
    Tracked(T value) : _value(value) {} // NOLINT: stands in for the plain field
    Tracked(const Tracked& other) : _value(other._value) {}
    Tracked& operator=(const Tracked& other) { return *this = other._value; }
    Tracked& operator=(T value) {
        if (value != _value) {
            const T before = _value;
            _value = value;
            if (_owner) Changed(_owner, before, value);
        }
        return *this;
    }

    operator T() const { return _value; }
    T get() const { return _value; }
    // static_cast to an enum, as the plain field allows (kinds are ints in the cells).
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    explicit operator E() const {
        return static_cast<E>(_value);
    }

    // Who hears of the changes from now on; null: nobody.
    void reportTo(Owner* owner) { _owner = owner; }

private:
    T _value{};
    Owner* _owner = nullptr;
};
