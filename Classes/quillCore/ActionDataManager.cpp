/*
 * Reads numbered action templates from a binary stream into a map and hands them out by number.
 * Each template is checked as it is read and stored only once it is whole, so a break costs that
 * template and the ones after it. Both ways of loading replace what was held before, even when
 * they fail.
 */
#include "quillCore/ActionDataManager.h"

#include "engine/base/Log.h"
#include "quillCore/InputStream.h"

namespace qc {

bool ActionDataManager::initWithFile(const std::string& path) {
    InputStream in(path);
    if (in.invalid()) {
        engine::logAt(engine::LogLevel::Error, "LoadFile :%s Failed!", path.c_str());
        _templates.clear();
        return false;
    }
    return initWithStream(in, path);
}

bool ActionDataManager::initWithStream(InputStream& in, const std::string& label) {
    _templates.clear();
    const int count = in.ReadJInt16();
    if (in.hasError() || count < 0 || count > kMaxTemplates) {
        engine::logAt(engine::LogLevel::Error, "action data %s refused: bad template count", label.c_str());
        return false;
    }
    for (int t = 0; t < count; ++t) {
        ActionTemplate at;
        at.id = in.ReadJInt16();
        at.repeat = in.ReadJInt16();
        const int steps = in.ReadJInt16();
        std::string why;
        // The stream error is tested first, because numbers read past the end mean nothing.
        if (in.hasError()) why = "truncated";
        else if (at.id < 0 || _templates.count(at.id)) why = "template number " + std::to_string(at.id) + " bad or given twice";
        else if (at.repeat < -1) why = "bad repeat";
        else if (steps < 0 || steps > kMaxSteps) why = "step count out of range";
        // A reason set above or by an earlier step ends the loop, so the first fault is the one
        // logged.
        for (int s = 0; why.empty() && s < steps; ++s) {
            ActionStep step;
            const int kind = in.ReadJInt16();
            const int millis = in.ReadJInt16();
            step.a = in.ReadJInt16();
            step.b = in.ReadJInt16();
            const int ease = in.ReadJInt16();
            step.form = in.ReadStringUTF8();
            step.control = in.ReadStringUTF8();
            if (in.hasError()) why = "truncated";
            else if (kind < ActionStep::kKindFirst || kind > ActionStep::kKindLast) why = "step kind " + std::to_string(kind) + " unknown";
            else if (millis < 0 || millis > kMaxMillis) why = "duration out of range";
            else if (ease < 0 || ease > ActionStep::kEaseLast) why = "ease out of range";
            // These casts may take values just refused, but then the whole template is dropped
            // below.
            step.kind = static_cast<ActionStep::Kind>(kind);
            step.seconds = static_cast<float>(millis) / 1000.f;
            step.ease = static_cast<ActionStep::Ease>(ease);
            at.steps.push_back(step);
        }
        if (!why.empty()) {
            engine::logAt(engine::LogLevel::Error, "action data %s: %s in template %d; kept the %d before it",
                          label.c_str(), why.c_str(), t, t);
            // Here t is also the number of templates kept: a fault at t = 3 keeps 0 to 2 and still
            // counts as success, while a fault in the first one gives false.
            return t > 0;
        }
        _templates[at.id] = std::move(at);
    }
    return true;
}

// The pointer leads into the map, so it must not be held across a clear or a new load.
const ActionTemplate* ActionDataManager::getActionTemplate(int id) const {
    auto it = _templates.find(id);
    return it == _templates.end() ? nullptr : &it->second;
}

} // namespace qc
