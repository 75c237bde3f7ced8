/*
 * Opens queued forms one after another from a check on the owner's scheduler. start stores the
 * callbacks and schedules tick, which opens a name whenever no pop-up is up and unschedules itself
 * once the list is empty.
 */
#include "screens/PopFormQueue.h"

#include "engine/Node.h"
#include "engine/base/Log.h"
#include "quillCore/UIManager.h"

namespace {
const char* const kTickKey = "PopFormQueue";
}

bool PopFormQueue::canShow(const std::string& name) {
    if (qc::UIManager::getInstance()->hasCustomControlCreateFunc(name, name)) return true;
    engine::log("PopFormQueue: %s skipped, its form class is not built yet", name.c_str());
    return false;
}

void PopFormQueue::start(engine::Node* owner, std::function<void()> done, Opener open) {
    _done = std::move(done);
    _open = std::move(open);
    if (_names.empty() || !owner) {
        if (_done) _done();
        return;
    }
    owner->schedule([this, owner](float) { tick(owner); }, kTickKey);
}

void PopFormQueue::tick(engine::Node* owner) {
    qc::UIManager* ui = qc::UIManager::getInstance();
    if (ui->getPopUpFormCount() != 0) return;
    if (!_names.empty()) {
        // The name is copied and removed before the opener runs, so a form that fails to open is
        // not tried again.
        const std::string name = _names.back();
        _names.pop_back();
        const bool shown = _open ? _open(name) : ui->popUpFormByName(name, false) != nullptr;
        if (!shown) engine::logAt(engine::LogLevel::Warn, "PopFormQueue: %s could not be opened", name.c_str());
    }
    // With A and B pushed in that order, B opens first; the tick that opens A also finds the list
    // empty and calls done, without waiting for A to close.
    if (_names.empty()) {
        owner->unschedule(kTickKey);
        if (_done) _done();
    }
}
