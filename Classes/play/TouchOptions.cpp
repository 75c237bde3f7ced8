/*
 * Reads and writes the tap-to-swap switch; a key that was never written reads as true.
 */
#include "play/TouchOptions.h"

#include "engine/Settings.h"

namespace TouchOptions {

bool isTapToSwapEnabled() { return engine::Settings::getInstance()->getBoolForKey(kTapToSwapKey, true); }

void setTapToSwapEnabled(bool enabled) { engine::Settings::getInstance()->setBoolForKey(kTapToSwapKey, enabled); }

} // namespace TouchOptions
