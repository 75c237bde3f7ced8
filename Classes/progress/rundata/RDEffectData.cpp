/*
 * Loads two effect tables: one into a fixed array indexed by row, the other into lists chosen by
 * each row's own group number. Look-ups of the first answer null for a bad index, while those of
 * the second fall back to empty objects.
 */
#include "progress/rundata/RDEffectData.h"

#include "engine/base/Log.h"
#include "progress/rundata/RunDataTables.h"

namespace quill {

namespace {
// Outlives every call, so a reference to it can be returned for an unknown group.
const std::vector<NewEffect> kNoEffects;
}

void RDEffectData::init() {
    int t = kTableEffect;
    for (int r = 0; r < kCount; ++r) {
        Effect e;
        e.name = rd::cellText(t, r, 0);
        e.ani = rd::cellAnim(t, r, 1);
        e.sound = rd::cellText(t, r, 3);
        e.secondName = rd::cellText(t, r, 2);
        _effects[r] = e;
    }
    for (auto& group : _groups) group.clear();
    t = kTableNewEffect;
    for (int r = 0; r < rd::rowCount(t); ++r) {
        NewEffect e;
        e.group = rd::cellInt(t, r, 0);
        e.ani = rd::cellAnim(t, r, 1);
        for (int p = 0; p < 5; ++p) e.parts[p] = rd::cellText(t, r, 2 + p);
        // Checked before the cast below, which would turn -1 into a huge array index.
        if (e.group < 0 || e.group >= kGroupCount) {
            engine::logAt(engine::LogLevel::Error, "RDEffectData: table %d row %d names group %d, outside 0-5; skipped", t,
                          r, e.group);
            continue;
        }
        _groups[static_cast<size_t>(e.group)].push_back(e);
    }
}

const Effect* RDEffectData::getEffectByType(int i) const {
    if (i < 0 || i >= kCount) return nullptr;
    return &_effects[static_cast<size_t>(i)];
}

const std::vector<NewEffect>& RDEffectData::getNewEffectGroup(int group) const {
    if (group < 0 || group >= kGroupCount) return kNoEffects;
    return _groups[static_cast<size_t>(group)];
}

NewEffect RDEffectData::getNewEffectByType(int group, int i) const {
    const auto& list = getNewEffectGroup(group);
    // Set before the range check, so group 3 fails only when its list is empty.
    if (group == 3) i = 0;
    if (i < 0 || i >= static_cast<int>(list.size())) {
        engine::logAt(engine::LogLevel::Error, "RDEffectData: no new effect %d in group %d", i, group);
        return NewEffect();
    }
    return list[static_cast<size_t>(i)];
}

} // namespace quill
