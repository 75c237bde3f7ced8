/*
 * Reads one integer column into a list, cleared first so a repeated init() adds no duplicates.
 */
#include "progress/rundata/RDDebrisCollectLvIndex.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDDebrisCollectLvIndex::init() {
    _levels.clear();
    const int t = kTableDebrisLevel;
    for (int r = 0; r < rd::rowCount(t); ++r) _levels.push_back(rd::cellInt(t, r, 0));
}

} // namespace quill
