#include "platform/ADs.h"

#include <memory>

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

void ADs::recordBackground(double now) {
    if (now - _adMark < kQuickReturnWindow) _quickReturn = true;
    else _adMark = now;
    _wentToBackground = true;
}

void ADs::enterForeground() {
    _quickReturn = false;
    _wentToBackground = false;
}
