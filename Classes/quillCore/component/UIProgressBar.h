// qc::UIProgressBar (kind 4): a bar that fills from the left (or the bottom, property
// "direction" = vertical) over its back picture: the picture is the fill, the second picture the
// back. Percent 0..100.
#pragma once

#include "quillCore/UIBase.h"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

namespace qc {

class UIProgressBar : public UIBase {
public:
    static UIProgressBar* createWithData(const UIElementData& data);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const;
    engine::ProgressTimer* getTimer() const { return _timer; }
    void setContentSize(const engine::Size& size) override;

private:
    void fit();
    engine::Sprite* _back = nullptr;        // child, may be null
    engine::ProgressTimer* _timer = nullptr;  // child, may be null without a fill picture
    float _percent = 0.f;
};

} // namespace qc
