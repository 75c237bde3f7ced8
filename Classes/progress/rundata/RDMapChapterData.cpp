/*
 * Rebuilds the chapter list from its table, one record per row and in row order.
 */
#include "progress/rundata/RDMapChapterData.h"

#include "progress/rundata/RunDataTables.h"

namespace quill {

void RDMapChapterData::init() {
    _chapters.clear();
    const int t = kTableMapChapter;
    for (int r = 0; r < rd::rowCount(t); ++r) {
        // The defaults do not survive loading: levelCount starts at 20 but is overwritten by
        // whatever column 3 reads as.
        MapChapterRow c;
        c.id = rd::cellInt(t, r, 0);
        c.name = rd::cellText(t, r, 1);
        c.bigImg = rd::cellAnim(t, r, 2);
        c.levelCount = rd::cellInt(t, r, 3);
        c.smallImg = rd::cellAnim(t, r, 4);
        c.lockImg = rd::cellAnim(t, r, 5);
        c.unlockStars = rd::cellInt(t, r, 6);
        c.unlockDes = rd::cellText(t, r, 7);
        _chapters.push_back(c);
    }
}

} // namespace quill
