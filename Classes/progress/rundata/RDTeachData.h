// quill::RDTeachData: the tutorial steps (table 2), in two lists by scene type. Only scene type
// 0 takes part in the level guide; rows keep file order within a list.
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <array>
#include <string>
#include <vector>

namespace quill {

enum SceneType : int {
    SceneType_Level = 0, // the level guide
    SceneType_Other = 1,
};

class Teach_Element {
public:
    int level = 0;               // col 0
    qc::AnimationID firstAni;    // col 1
    qc::AnimationID secondAni;   // col 2
    std::string text;            // col 3
};

class RDTeachData : public RDDelegate {
public:
    void init() override;
    // An unknown scene type answers an empty list.
    const std::vector<Teach_Element>& getTeachData(SceneType scene) const;
    const Teach_Element* getTeachElementByType(SceneType scene, int i) const;

private:
    std::array<std::vector<Teach_Element>, 2> _lists;
};

} // namespace quill
