// qc::SkeletonPlayer: a node that plays the named animations of one skeleton (our stand-in for a
// skeletal-animation runtime). Its bones are child nodes at their rest positions, found by name,
// so that particle groups can be attached to them. An animation takes exactly its length, driven
// by the engine's actions; the node draws nothing of its own.
//
// Call-back order: a one-shot play calls the complete listener when its length has passed, then
// ends (the end listener); a looped play calls the complete listener at the end of every loop and
// ends only when it is replaced or cleared. Replacing a play that has not ended ends it first.
//
// Depends on: qc::SkeletonDataManager, engine Node and actions.
#pragma once

#include "engine/Node.h"
#include "quillCore/SkeletonData.h"

#include <functional>
#include <map>
#include <string>

namespace qc {

class SkeletonPlayer : public engine::Node {
public:
    using Listener = std::function<void()>;

    // Null when no skeleton has the name.
    static SkeletonPlayer* createWithName(const std::string& skeleton);
    static SkeletonPlayer* createWithData(const SkeletonData& data);

    // False (and nothing changes) when the skeleton has no animation of that name.
    bool setAnimation(const std::string& animation, bool loop);
    // Ends the current play, if any.
    void clearAnimation();

    // Null when the skeleton has no bone of that name.
    engine::Node* findBone(const std::string& bone) const;
    void setCompleteListener(const Listener& listener) { _onComplete = listener; }
    void setEndListener(const Listener& listener) { _onEnd = listener; }

    const std::string& getSkeletonName() const { return _skeleton; }
    const std::string& getCurrentAnimation() const { return _current; }
    bool isPlaying() const { return !_current.empty(); }
    bool hasAnimation(const std::string& animation) const { return _lengths.count(animation) != 0; }
    // Seconds; 0 for an animation the skeleton does not have.
    float getAnimationLength(const std::string& animation) const;

    SkeletonPlayer();

private:
    static constexpr int kTrackTag = 0x534b;
    bool initWithData(const SkeletonData& data);
    void loopCompleted();
    void onceCompleted(unsigned generation);
    void endTrack();

    std::string _skeleton;
    std::string _current;
    unsigned _generation = 0; // one per play started
    std::map<std::string, int> _lengths; // ms
    std::map<std::string, engine::Node*> _bones; // children of this node or of other bones
    Listener _onComplete;
    Listener _onEnd;
};

} // namespace qc
