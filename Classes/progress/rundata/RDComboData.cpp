/*
 * Loads a fixed five rows and lends out pointers into that array, which a repeated init()
 * overwrites in place.
 */
#include "progress/rundata/RDComboData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDComboData::init() {
    const int t = kTableCombo;
    for (int r = 0; r < kCount; ++r) {
        Combo c;
        c.bannerAni = rd::cellAnim(t, r, 0);
        c.sound = rd::cellText(t, r, 1);
        c.value = rd::cellInt(t, r, 2);
        _combos[r] = c;
    }
}

// i is the row, not the combo length.
const Combo* RDComboData::getComboByType(int i) const {
    if (i < 0 || i >= kCount) return nullptr;
    return &_combos[static_cast<size_t>(i)];
}

} // namespace quill
