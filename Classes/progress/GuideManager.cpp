/*
 * Tracks which tutorial steps are confirmed, one flag per row of the level tutorial table. The
 * constructor sizes the flags from that table, load overlays the stored record, doGuide opens the
 * forms still due for a level, and save marks a step done.
 */
#include "progress/GuideManager.h"

#include "engine/Settings.h"
#include "engine/base/Log.h"
#include "progress/ProgressHooks.h"
#include "progress/SavedEncoding.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/SingletonT.h"

#include <memory>

namespace {

std::unique_ptr<GuideManager>& slot() {
    static std::unique_ptr<GuideManager> instance;
    return instance;
}

quill::RDTeachData* teachData() {
    return quill::RunDataManager::getInstance()->getRunData<quill::RDTeachData>(
        quill::RunDataManager::Index_Teach);
}

} // namespace

GuideManager* GuideManager::getInstance() {
    if (!slot())
        slot().reset(new GuideManager());
    return slot().get();
}

void GuideManager::destroyInstance() {
    slot().reset();
}

GuideManager::GuideManager() {
    // The tutorial table is loaded at start-up before anything asks for the guide.
    if (auto* teach = teachData())
        _confirmed.assign(teach->getTeachData(quill::SceneType_Level).size(), 0);
}

void GuideManager::load() {
    const auto pieces =
        SavedEncoding::decodeIntList(engine::Settings::getInstance()->getStringForKey("TeachRecord", ""));
    // With a record of three entries and a table of five, steps 3 and 4 stay unconfirmed; surplus
    // stored entries are ignored.
    for (size_t i = 0; i < pieces.size() && i < _confirmed.size(); ++i)
        _confirmed[i] = pieces[i];
}

void GuideManager::save(int step) {
    if (step < 0 || step >= getStepCount()) {
        engine::logAt(engine::LogLevel::Warn, "GuideManager: step %d is not in the tutorial table", step);
        return;
    }
    _confirmed[step] = 1;
    // The whole list is written each time, since the record is one string.
    engine::Settings::getInstance()->setStringForKey("TeachRecord", SavedEncoding::encodeIntList(_confirmed));
}

bool GuideManager::isPopEnable(int step) const {
    return step >= 0 && step < getStepCount() && _confirmed[step] == 0;
}

// Returns the steps whose form opened. It confirms none of them, so a step is offered again on the
// next call until save is called for it.
std::vector<int> GuideManager::doGuide(int level) {
    std::vector<int> shown;
    auto* teach = teachData();
    if (!teach)
        return shown;
    const auto& steps = teach->getTeachData(quill::SceneType_Level);
    for (int p = 0; p < static_cast<int>(steps.size()) && p < getStepCount(); ++p) {
        if (steps[p].level != level || _confirmed[p] != 0)
            continue;
        auto& open = ProgressHooks::openTeachForm();
        if (open && open(p))
            shown.push_back(p);
    }
    return shown;
}
