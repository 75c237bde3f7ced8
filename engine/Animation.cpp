/*
 * Builds autoreleased animations and adds up their length in delay units. Every way of adding a
 * frame ends in addSpriteFrame, which drops null and gives the frame one unit, so Animate can read
 * the list without null entries. Seconds appear only when the header multiplies the units by the
 * delay.
 */
#include "engine/Animation.h"

namespace engine {

Animation* Animation::create() {
    Animation* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->_delayPerUnit = delayPerUnit;
    a->_loops = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.push_back(Frame{RefPtr<SpriteFrame>(frame), 1.f});
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    // An empty rectangle serves to reach the texture; without a texture this first frame is the
    // one added.
    SpriteFrame* frame = SpriteFrame::create(file, Rect());
    // The whole picture: the cache knows its size once the texture is loaded.
    if (frame->getTexture()) {
        const Size& size = frame->getTexture()->getContentSize();
        frame = SpriteFrame::create(file, Rect(Vec2::ZERO, size));
    }
    addSpriteFrame(frame);
}

void Animation::addSpriteFrameWithFileAndRect(const std::string& file, const Rect& rect) {
    addSpriteFrame(SpriteFrame::create(file, rect));
}

float Animation::getTotalDelayUnits() const {
    float units = 0.f;
    for (const Frame& f : _frames) units += f.delayUnits;
    return units;
}

} // namespace engine
