// qc::AnimationPlayer: a sprite that plays one frame animation of the catalogue, chosen by an
// animation id (class id and action index) or by set name and animation number. It is added to
// any node like a sprite, plays once or in a loop, can be hidden, and reports the end of a
// one-shot play through its end call-back. Its timing is the engine's: frames advance with the
// action system, so a 30-frame animation at 50 ms ends in the 90th frame of 1/60 s after it starts.
//
// Depends on: qc::SceneCommonDataManager (the catalogue), engine Sprite, Animation, Animate,
// SpriteFrameCache, actions.
#pragma once

#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/base/RefPtr.h"
#include "quillCore/AnimationID.h"

#include <functional>
#include <string>

namespace qc {

struct AnimationFrames;

class AnimationPlayer : public engine::Sprite {
public:
    using EndCallback = std::function<void()>;

    // A reference the catalogue does not hold still gives a player, with nothing to show: its
    // one-shot play lasts kMissingLength and reports its end like any other, so that the game
    // waiting on it goes on in the same order whether or not the art is there. The miss is
    // logged once per reference.
    static constexpr float kMissingLength = 0.5f; // seconds

    // Null for the empty reference (class id -1).
    static AnimationPlayer* create(const AnimationID& id);
    // Null for an empty set name.
    static AnimationPlayer* create(const std::string& setName, int number);

    // Starts from the first frame; a play already running is replaced without reporting its end.
    // A one-shot play reports to the end call-back set before it.
    void play(bool loop);
    // A one-shot play reporting to `onEnd` (the end call-back set before is left alone).
    void playOnce(const EndCallback& onEnd);
    void playLoop() { play(true); }
    // Stops where it is; no end is reported.
    void stop();
    void setEndCallback(const EndCallback& onEnd) { _onEnd = onEnd; }

    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _looping; }
    // False when the reference named nothing in the catalogue.
    bool hasArt() const { return _animation.get() != nullptr; }
    // One play, seconds.
    float getDuration() const;
    int getFrameCount() const;

    AnimationPlayer();

private:
    static constexpr int kPlayTag = 0x414e; // the play action, so a new play replaces the old
    bool initWithFrames(const AnimationFrames* frames, const std::string& what);
    void start(bool loop, const EndCallback& onEnd);
    void finish(const EndCallback& onEnd);

    engine::RefPtr<engine::Animation> _animation;
    EndCallback _onEnd;
    bool _playing = false;
    bool _looping = false;
};

} // namespace qc
