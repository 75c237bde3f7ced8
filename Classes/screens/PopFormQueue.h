// PopFormQueue: forms a screen shows one at a time after it arrives. Names are queued in the
// order of the screen's rules and shown from the end of the list, each only once no pop-up is
// open any more; when the list has run dry the screen is told (it then accepts touch again).
// A name whose form class is not registered yet is skipped with a log line: its rules usually
// write "shown today" flags, so the screen asks `canShow` before it asks those rules.
// Depends on: qc::UIManager, engine scheduling on the owning node.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class PopFormQueue {
public:
    using Opener = std::function<bool(const std::string& name)>;

    // True when `name` has its own form class (a generic layout could not do its work).
    static bool canShow(const std::string& name);

    void push(const std::string& name) { _names.push_back(name); }
    bool empty() const { return _names.empty(); }
    const std::vector<std::string>& names() const { return _names; }
    void clear() { _names.clear(); }

    // Runs on `owner`'s scheduler (so it stops when the screen leaves). `open` shows one name
    // (popUpFormByName when empty); `done` runs once when nothing is left, at once for an empty list.
    void start(engine::Node* owner, std::function<void()> done, Opener open = {});

private:
    void tick(engine::Node* owner);

    std::vector<std::string> _names;
    std::function<void()> _done;
    Opener _open;
};
