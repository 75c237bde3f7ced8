/*
 * Sorts the frame into a class by its height-to-width ratio, and lets that class decide which axis
 * the design size is fitted to. The conversions read the frame size afresh but use the stored
 * type, so init or setResolutionType has to come first, and again after the frame changes shape.
 * Until then type 0 applies, which fits the width.
 */
#include "screens/StartupConfig.h"

#include <memory>

#include "engine/Director.h"

namespace {
std::unique_ptr<StartupConfig>& slot() {
    static std::unique_ptr<StartupConfig> instance;
    return instance;
}
} // namespace

StartupConfig* StartupConfig::getInstance() {
    if (!slot()) slot() = std::make_unique<StartupConfig>();
    return slot().get();
}

void StartupConfig::destroyInstance() { slot().reset(); }

void StartupConfig::init() {
    initResolutionType();
    initFormName();
}

StartupConfig::ResolutonType StartupConfig::classify(float frameWidth, float frameHeight) {
    // Keeps a zero width out of the division below; a frame without a size counts as type 0.
    if (frameWidth <= 0.f || frameHeight <= 0.f) return ResolutonType_0;
    const float r = frameHeight / frameWidth;
    // The tests run from tall to squat, so each needs only a lower bound: 1080 x 1920 gives 1.78
    // and type 0, 768 x 1024 gives 1.33 and type 3.
    if (r >= 2.0f) return ResolutonType_2;
    if (r >= 1.7f) return ResolutonType_0;
    if (r >= 1.6f) return ResolutonType_1;
    if (r >= 1.3f) return ResolutonType_3;
    return ResolutonType_0; // squarer than 1.3: the type stays 0
}

void StartupConfig::initResolutionType() {
    const engine::Size& frame = engine::Director::getInstance()->getFrameSize();
    _resolutionType = classify(frame.width, frame.height);
}

engine::Size StartupConfig::desktopWindowSize(ResolutonType type) {
    switch (type) {
    case ResolutonType_1: return engine::Size(480.f, 768.f);
    case ResolutonType_2: return engine::Size(480.f, 960.f);
    case ResolutonType_3: return engine::Size(640.f, 854.f);
    case ResolutonType_0:
    default: return engine::Size(480.f, 854.f);
    }
}

engine::Rect StartupConfig::convertToAdaptiveRect(const engine::Rect& designRect) const {
    const engine::Size& frame = engine::Director::getInstance()->getFrameSize();
    engine::Rect out;
    float s;
    if (isFixedHeight(_resolutionType)) {
        s = frame.height / kDesignHeight;
        // The height sets the scale and the width is centred: a 768 x 1024 frame has s = 0.8, the
        // design is 576 wide, and x shifts by (768 - 576) / 2 = 96.
        out.origin.x = (frame.width - s * kDesignWidth) * 0.5f + s * designRect.origin.x;
        out.origin.y = s * designRect.origin.y;
    } else {
        s = frame.width / kDesignWidth;
        // Here the height is centred: 1080 x 2400 has s = 1.5 and a shift of (2400 - 1920) / 2 =
        // 240. A frame lower than the scaled design makes the shift negative.
        out.origin.y = (frame.height - s * kDesignHeight) * 0.5f + s * designRect.origin.y;
        out.origin.x = s * designRect.origin.x;
    }
    out.size = engine::Size(designRect.size.width * s, designRect.size.height * s);
    return out;
}

engine::Vec2 StartupConfig::convertToAdaptivePos(const engine::Size& designSize) const {
    const engine::Size& frame = engine::Director::getInstance()->getFrameSize();
    float visibleW, visibleH;
    if (isFixedHeight(_resolutionType)) {
        visibleW = frame.width * kDesignHeight / frame.height;
        visibleH = kDesignHeight;
    } else {
        visibleW = kDesignWidth;
        visibleH = frame.height * kDesignWidth / frame.width;
    }
    // Results are in design units, and a negative one is a gap. At 1080 x 2400 the visible area is
    // 720 x 1600, so a 720 x 1280 drawing gives (0, -160).
    return engine::Vec2((designSize.width - visibleW) * 0.5f, (designSize.height - visibleH) * 0.5f);
}
