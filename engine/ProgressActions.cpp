/*
 * Moves a ProgressTimer's percentage in a straight line from _from to _to. Both actions share
 * update(); ProgressTo differs only in taking _from from the timer at start.
 */
#include "engine/ProgressActions.h"

#include "engine/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    ProgressFromTo* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->_from = fromPercentage;
    a->_to = toPercentage;
    a->autorelease();
    return a;
}

void ProgressFromTo::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

void ProgressFromTo::update(float t) {
    auto* timer = dynamic_cast<ProgressTimer*>(_target);
    if (!timer) return;
    // At t == 1 the exact _to is used, free of rounding; from 20 to 80, t = 0.5 gives 50.
    timer->setPercentage(t == 1.f ? _to : _from + (_to - _from) * t);
}

ProgressTo* ProgressTo::create(float duration, float toPercentage) {
    ProgressTo* a = new ProgressTo();
    a->initWithDuration(duration);
    a->_to = toPercentage;
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Read here, because the percentage may change between create() and the start.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) _from = timer->getPercentage();
}

} // namespace engine
