// quill::RDDebrisCollectLvIndex: the levels that hold a debris (table 25, column 0), in table
// order. The saved state copies them at start-up.
#pragma once

#include "progress/rundata/RDDelegate.h"

#include <vector>

namespace quill {

class RDDebrisCollectLvIndex : public RDDelegate {
public:
    void init() override;
    const std::vector<int>& getLevels() const { return _levels; }

private:
    std::vector<int> _levels;
};

} // namespace quill
