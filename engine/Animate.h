// Animate: plays an Animation on a Sprite target (all loops; duration = loops x one loop). Frame i
// shows from its start time until the next frame's; the last frame stays at the end unless the
// animation restores the original frame.
#pragma once

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animate : public ActionInterval {
public:
    // Null without an animation or frames.
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return _animation.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateExact(t); }
    void updateExact(double t) override;
    // Shows the frame of t, whichever frames came before.
    bool isTimeFunction() const override { return true; }
    int getCurrentFrameIndex() const { return _currentFrame; }

private:
    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    int _currentFrame = -1;
};

} // namespace engine
