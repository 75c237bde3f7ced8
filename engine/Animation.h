// Animation: sprite frames shown one after another, each for delayPerUnit seconds (frames may
// span several units), played `loops` times.
#pragma once

#include <string>
#include <vector>

#include "engine/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Holds no playback position: that lives in each Animate, so several sprites can play one
// animation at once.
class Animation : public Ref {
public:
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        // Relative length: units 1, 2 and 1 at 0.1 s per unit make a loop of 0.4 s, with the
        // middle frame shown for 0.2 s.
        float delayUnits = 1.f;
    };

    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrameWithFileAndRect(const std::string& file, const Rect& rect);
    const std::vector<Frame>& getFrames() const { return _frames; }

    // An Animate that already exists keeps the duration it computed at creation.
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // A running Animate reads this count at every update but keeps its duration, so a change fits
    // the new count into the old time.
    void setLoops(unsigned int loops) { _loops = loops; }
    unsigned int getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    float getTotalDelayUnits() const;
    // One loop, seconds.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }

private:
    Animation() = default;
    std::vector<Frame> _frames;
    float _delayPerUnit = 0.f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
