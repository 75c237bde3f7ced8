#include "quillCore/UIManager.h"

#include <memory>
#include <vector>

namespace qc {

namespace {
std::unique_ptr<UIManager>& slot() {
    static std::unique_ptr<UIManager> instance;
    return instance;
}
} // namespace

UIManager* UIManager::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new UIManager());
    return s.get();
}

void UIManager::destroyInstance() { slot().reset(); }

void UIManager::registerUIRefreshFunctionWithName(const std::string& event, const void* owner, RefreshFunction fn) {
    if (!fn) return;
    _refresh[event].emplace(owner, std::move(fn));
}

void UIManager::callUIRefreshFunctionsWithName(const std::string& event) {
    auto it = _refresh.find(event);
    if (it == _refresh.end()) return;
    std::vector<const void*> owners;
    owners.reserve(it->second.size());
    for (const auto& entry : it->second) owners.push_back(entry.first);
    for (const void* owner : owners) {
        // Looked up again each time: the previous callable may have changed the registry.
        auto byEvent = _refresh.find(event);
        if (byEvent == _refresh.end()) return;
        auto found = byEvent->second.find(owner);
        if (found == byEvent->second.end()) continue;
        RefreshFunction fn = found->second; // a copy survives the callable unregistering itself
        fn();
    }
}

void UIManager::removeUIRefreshFunctionsByOwner(const void* owner) {
    for (auto it = _refresh.begin(); it != _refresh.end();) {
        it->second.erase(owner);
        if (it->second.empty())
            it = _refresh.erase(it);
        else
            ++it;
    }
}

void UIManager::removeUIRefreshFunctionWithName(const std::string& event, const void* owner) {
    auto it = _refresh.find(event);
    if (it == _refresh.end()) return;
    it->second.erase(owner);
    if (it->second.empty()) _refresh.erase(it);
}

bool UIManager::hasUIRefreshFunction(const std::string& event, const void* owner) const {
    auto it = _refresh.find(event);
    return it != _refresh.end() && it->second.count(owner) != 0;
}

} // namespace qc
