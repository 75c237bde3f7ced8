// qc::AnimationID: a reference to one action of one animation class, as the data tables name
// animations. The class id selects the animation file through the scene configuration; the
// action index picks the action inside it. Class id -1 means "no animation" to every player.
// No dependencies.
#pragma once

#include <vector>

namespace qc {

struct AnimationID {
    int animClassId = -1; // -1 = none
    int actionIndex = -1;
    // Playback settings of the framework's animation player. The tables never set them; a
    // reference built from a table always carries these defaults.
    int startFrame = 0;
    bool autoPlay = true;
    int playState = 0;
    int playType = 0;

    AnimationID() = default;
    AnimationID(int classId, int action) : animClassId(classId), actionIndex(action) {}

    // Built from a pair cell: exactly two elements give (class id, action index); any other
    // length (an absent or mistyped cell reads as an empty list) gives the empty reference.
    static AnimationID fromList(const std::vector<int>& list) {
        if (list.size() != 2) return AnimationID();
        return AnimationID(list[0], list[1]);
    }

    bool isEmpty() const { return animClassId == -1; }
    bool operator==(const AnimationID& o) const {
        return animClassId == o.animClassId && actionIndex == o.actionIndex && startFrame == o.startFrame &&
               autoPlay == o.autoPlay && playState == o.playState && playType == o.playType;
    }
    bool operator!=(const AnimationID& o) const { return !(*this == o); }
};

} // namespace qc
