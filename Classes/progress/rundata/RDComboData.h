// quill::RDComboData: the combo banners (table 5, rows 0-4): a combo of 3 plays row 0, 4 row 1,
// 5 row 2, 6 row 3, 7 or more row 4.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <array>
#include <string>

namespace quill {

class Combo {
public:
    qc::AnimationID bannerAni; // col 0
    std::string sound;         // col 1
    int value = 0;             // col 2, carried
};

class RDComboData : public RDDelegate {
public:
    static constexpr int kCount = 5;
    void init() override;
    const Combo* getComboByType(int i) const;

private:
    std::array<Combo, kCount> _combos;
};

} // namespace quill
