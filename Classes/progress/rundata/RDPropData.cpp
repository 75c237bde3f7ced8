/*
 * Loads a fixed six prop rows, so a prop's index is its table row, and lends out pointers into the
 * array.
 */
#include "progress/rundata/RDPropData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDPropData::init() {
    const int t = kTableProp;
    for (int r = 0; r < kCount; ++r) {
        Prop p;
        p.icon = rd::cellAnim(t, r, 0);
        p.useAni = rd::cellAnim(t, r, 1);
        p.priceOne = rd::cellInt(t, r, 2);
        p.priceThree = rd::cellInt(t, r, 3);
        p.grantKind = rd::cellInt(t, r, 4);
        p.value5 = rd::cellInt(t, r, 5);
        p.value6 = rd::cellInt(t, r, 6);
        p.picture7 = rd::cellAnim(t, r, 7);
        p.picture8 = rd::cellAnim(t, r, 8);
        p.name = rd::cellText(t, r, 9); // empty unless column 9 exists and is text
        _props[r] = p;
    }
}

// Null means only that i is outside 0-5; a non-null answer may still be an empty prop, as for i =
// 3.
const Prop* RDPropData::getPropByType(int i) const {
    if (i < 0 || i >= kCount) return nullptr;
    return &_props[static_cast<size_t>(i)];
}

} // namespace quill
