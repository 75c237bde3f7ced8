// qc::SingletonT<T>: the studio's singleton accessor. The instance is created on first use and
// lives for the process; tests call destroyInstance() between cases so that no state leaks.
#pragma once

#include <memory>

namespace qc {

template <typename T>
class SingletonT {
public:
    static T* getInstance() {
        auto& slot = instanceSlot();
        if (!slot) slot.reset(new T());
        return slot.get();
    }
    static bool hasInstance() { return instanceSlot() != nullptr; }
    // Test hook: destroys the instance; the next getInstance() makes a fresh one.
    static void destroyInstance() { instanceSlot().reset(); }

private:
    static std::unique_ptr<T>& instanceSlot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

} // namespace qc
