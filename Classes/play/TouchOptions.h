// TouchOptions: the player's touch preferences, kept in the settings store under our own keys.
// Tap-to-swap (on by default): tap a piece, then tap its neighbour, and the two swap as if
// dragged. Off, the board takes drags only.
//
// Depends on: engine Settings.
#pragma once

namespace TouchOptions {

constexpr const char* kTapToSwapKey = "LF_TapToSwap";

bool isTapToSwapEnabled();
void setTapToSwapEnabled(bool enabled);

} // namespace TouchOptions
