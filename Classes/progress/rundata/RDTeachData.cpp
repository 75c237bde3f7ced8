/*
 * Sorts the tutorial rows into two lists by scene type and looks steps up by their place within a
 * list.
 */
#include "progress/rundata/RDTeachData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

namespace {
const std::vector<Teach_Element> kNoSteps;
}

void RDTeachData::init() {
    for (auto& list : _lists) list.clear();
    const int t = kTableTeach;
    for (int r = 0; r < rd::rowCount(t); ++r) {
        Teach_Element e;
        e.level = rd::cellInt(t, r, 0);
        e.firstAni = rd::cellAnim(t, r, 1);
        e.secondAni = rd::cellAnim(t, r, 2);
        e.text = rd::cellText(t, r, 3);
        // Column 4 may be missing; it then reads 0 and the step joins the level guide.
        _lists[rd::cellInt(t, r, 4) == 0 ? 0 : 1].push_back(e);
    }
}

// The enum can hold any int, so values other than the two named ones are turned away before
// indexing.
const std::vector<Teach_Element>& RDTeachData::getTeachData(SceneType scene) const {
    if (scene != 0 && scene != 1) return kNoSteps;
    return _lists[static_cast<size_t>(scene)];
}

// i counts within the scene's list: if column 4 reads 0, 1, 0, step 1 of scene 0 is table row 2.
const Teach_Element* RDTeachData::getTeachElementByType(SceneType scene, int i) const {
    const auto& list = getTeachData(scene);
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(i)];
}

} // namespace quill
