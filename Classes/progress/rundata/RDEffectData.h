// quill::RDEffectData: the special-combination effects (table 6, rows 0-6) and the skeletal
// particle effects grouped by use (table 26, groups 0-5, rows appended in file order).
#pragma once

#include "progress/rundata/RDDelegate.h"
#include "quillCore/AnimationID.h"

#include <array>
#include <string>
#include <vector>

namespace quill {

class Effect {
public:
    std::string name;          // col 0
    qc::AnimationID ani;       // col 1
    std::string sound;         // col 3
    std::string secondName;    // col 2, the spine effect attached to the special piece
};

class NewEffect {
public:
    int group = 0;             // col 0, 0-5
    qc::AnimationID ani;       // col 1
    std::array<std::string, 5> parts; // cols 2-6, the parts of a spine particle effect
};

class RDEffectData : public RDDelegate {
public:
    static constexpr int kCount = 7;
    static constexpr int kGroupCount = 6;
    void init() override;
    const Effect* getEffectByType(int i) const;
    // A copy of entry i of the group; group 3 always answers its first entry. A group outside
    // 0-5 or a missing entry is a data error: logged, and the empty effect is answered.
    NewEffect getNewEffectByType(int group, int i) const;
    const std::vector<NewEffect>& getNewEffectGroup(int group) const;

private:
    std::array<Effect, kCount> _effects;
    std::array<std::vector<NewEffect>, kGroupCount> _groups;
};

} // namespace quill
