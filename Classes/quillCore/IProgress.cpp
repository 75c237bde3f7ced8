/*
 * Spreads a score over a chain of progress timers. handlerMessage walks the chain from the segment
 * it is called on, and responseScore turns the score into that segment's own percentage and
 * reports the first time it is full. Both create functions go through one template that builds and
 * autoreleases the segment; the midpoint and growth direction are set separately by initWithType.
 */
#include "quillCore/IProgress.h"

#include <cassert>

namespace qc {

bool IProgress::initWithScope(engine::Sprite* picture, int low, int high, Completion onFull) {
    if (!picture || !initWithSprite(picture)) return false;
    _low = low;
    _high = high;
    _onFull = std::move(onFull);
    return true;
}

void IProgress::initWithType(ProgressMidType mid, ProgressUnfoldType unfold) {
    setMidpoint(mid == ProgressMidEnd ? engine::Vec2(1.f, 1.f) : engine::Vec2(0.f, 0.f));
    switch (unfold) {
    case ProgressUnfoldHorizontal: setBarChangeRate(engine::Vec2(1.f, 0.f)); break;
    case ProgressUnfoldVertical: setBarChangeRate(engine::Vec2(0.f, 1.f)); break;
    case ProgressUnfoldBoth: setBarChangeRate(engine::Vec2(1.f, 1.f)); break;
    }
}

void IProgress::handlerMessage(int score) {
    // Iterative, so that a long chain cannot run the stack down; a chain that loops back on
    // itself would never end, so the walk stops after as many steps as a sane bar could have.
    constexpr int kMaxSegments = 64;
    IProgress* segment = this;
    for (int i = 0; segment && i < kMaxSegments; ++i) {
        // The segment takes the score before its scope is tested, so a jump still completes the
        // segments it passes over. With segments 0-100 and 101-200, a score of 150 completes the
        // first and brings the second to about 49 percent.
        segment->responseScore(score);
        if (segment->isMyHandlerScope(score)) return;
        segment = segment->getNextHandler();
    }
    assert(!segment && "IProgress: the score bar's chain loops");
}

void IProgress::responseScore(int score) {
    if (getPercentage() >= 100.f) return;
    float percent = 0.f;
    // Keeps the division away from a zero or negative span. In a segment 200-300, a score of 250
    // gives 50, while 150 gives -50, which the comparison below discards.
    if (_high > _low)
        percent = static_cast<float>(score - _low) / static_cast<float>(_high - _low) * 100.f;
    else
        percent = score >= _low ? 100.f : 0.f;
    // A lower score never empties what was reached.
    if (percent > getPercentage()) setPercentage(percent);
    if (percent >= 100.f && !_completionDone) {
        // Set before the call, so a call-back that sends another score into the bar cannot run the
        // completion twice.
        _completionDone = true;
        if (_onFull) _onFull();
    }
}

namespace {
template <typename T>
T* make(engine::Sprite* picture, int low, int high, IProgress::Completion onFull, engine::ProgressTimer::Type type) {
    auto* p = new T();
    if (!p->initWithScope(picture, low, high, std::move(onFull))) {
        // Deleted directly, because the segment has not been handed to the autorelease pool yet.
        delete p;
        return nullptr;
    }
    p->setType(type);
    p->autorelease();
    return p;
}
} // namespace

RadialProgress* RadialProgress::create(engine::Sprite* picture, int low, int high, Completion onFull) {
    return make<RadialProgress>(picture, low, high, std::move(onFull), engine::ProgressTimer::Type::RADIAL);
}

BarProgress* BarProgress::create(engine::Sprite* picture, int low, int high, Completion onFull) {
    return make<BarProgress>(picture, low, high, std::move(onFull), engine::ProgressTimer::Type::BAR);
}

} // namespace qc
