#include "platform/ADs.h"

#include <memory>

#include "engine/GameClock.h"

namespace {
std::unique_ptr<ADs>& slot() {
    static std::unique_ptr<ADs> instance;
    return instance;
}
} // namespace

ADs* ADs::getInstance() {
    if (!slot()) slot() = std::make_unique<ADs>();
    return slot().get();
}

void ADs::destroyInstance() { slot().reset(); }

double ADs::now() { return static_cast<double>(engine::GameClock::nowMicros()) / 1e6; }

void ADs::enterBackground() {
    const double t = now();
    if (t - _adMark < kQuickReturnWindow) _quickReturn = true;
    else _adMark = t;
    _wentToBackground = true;
}

void ADs::enterForeground() {
    _quickReturn = false;
    _wentToBackground = false;
}
