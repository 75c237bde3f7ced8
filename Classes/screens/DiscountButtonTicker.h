// DiscountButtonTicker: the once-a-second step of the super-discount button on the main menu and
// the levels map: runs the offer's button rule on the game clock and shows its countdown on a
// label. When the countdown is over (the first hour, or the plan itself) the step stops and the
// screen's side buttons are told to redraw ("UpdateMapSaleProducts"), so the button goes away.
// Depends on: SuperDiscountGiftConfig, qc::UIManager, FormText.
#pragma once

#include <string>

namespace qc {
class UIBase;
}

namespace DiscountButtonTicker {

constexpr float kInterval = 1.0f; // seconds
constexpr const char* kKey = "discountButtonTick";

// Starts the step on `screen` (it stops when the screen leaves) while a plan is running.
void attach(qc::UIBase* screen, const std::string& label);

} // namespace DiscountButtonTicker
