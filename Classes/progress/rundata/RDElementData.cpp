/*
 * Indexes the element rows by the kind each one carries, not by row position, so kinds may be
 * sparse or out of order.
 */
#include "progress/rundata/RDElementData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDElementData::init() {
    _elements.clear();
    const int t = kTableElement;
    for (int r = 0; r < rd::rowCount(t); ++r) {
        Element e;
        e.imageName = rd::cellText(t, r, 0);
        e.idleAni = rd::cellAnim(t, r, 1);
        e.deathAni = rd::cellAnim(t, r, 2);
        e.value = rd::cellInt(t, r, 3);
        e.sound = rd::cellText(t, r, 4);
        e.appearAni = rd::cellAnim(t, r, 5);
        e.kind = rd::cellInt(t, r, 6);
        e.deathParticle = rd::cellText(t, r, 7);
        e.secondName = rd::cellText(t, r, 8);
        e.pathFindingAni = rd::cellAnim(t, r, 9);
        _elements[e.kind] = e;
    }
}

// Uses find() because operator[] would insert an empty element for an unknown kind. The pointer
// holds until init() clears the map.
const Element* RDElementData::getElementByType(int kind) const {
    auto found = _elements.find(kind);
    return found == _elements.end() ? nullptr : &found->second;
}

} // namespace quill
