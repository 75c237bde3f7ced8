// quill::RDMapChapterData: the chapters of the level map (table 19), in table order. The saved
// state keeps its own chapter records (quill::chapterElement) filled from the same rows.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <string>
#include <vector>

namespace quill {

// One chapter row; the defaults are those of a chapter the map does not know.
class MapChapterRow {
public:
    int id = 0;                  // col 0
    std::string name;            // col 1
    qc::AnimationID bigImg;      // col 2
    int levelCount = 20;         // col 3, number of level buttons
    qc::AnimationID smallImg;    // col 4
    qc::AnimationID lockImg;     // col 5
    int unlockStars = 0;         // col 6, stars needed to open
    std::string unlockDes;       // col 7
};

class RDMapChapterData : public RDDelegate {
public:
    void init() override;
    const std::vector<MapChapterRow>& getChapters() const { return _chapters; }

private:
    std::vector<MapChapterRow> _chapters;
};

} // namespace quill
