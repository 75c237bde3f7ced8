// DailyRewardNotice: the one place the daily forms (sign-in, tasks, debris sets, star boxes, the
// doubled reward) show what they granted. The progress rules grant and then ask for the prop tip
// once per item; here that ask is only noted while the rule runs, and one notice shows every item
// after the rule has returned, its write group closed: what the notice shows is already on disk.
// Also the small item helpers the daily forms share (picture, name, "x N").
// Depends on: ProgressHooks (the tip hook), qc forms, GameData (double-offer pacing), HostBridge,
// the prop run data.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qc {
class UIBase;
}

namespace DailyRewardNotice {

using Items = std::vector<std::pair<int, int>>; // (ItemType value, count), in the order granted

constexpr const char* kNoticeForm = "tips_1";
constexpr float kDoubleOfferDelay = 1.5f; // seconds after the notice is collected

// Whether a notice can be opened at all; the sign-in and debris rules grant nothing without one.
bool canShow();
// Runs `grant` (a progress rule that grants and asks for the tip per item) and then shows one
// notice with everything it granted. Answers the items; empty when nothing was granted.
Items grantThenShow(const std::function<void()>& grant, bool doubleOfferAllowed);
// The notice itself. `doubled` marks the result of the double-reward video (never offered again).
// The shops' reward notice when it is built (it then makes the double offer itself, through
// installDoubleOffer's opener); until then a stand-in that fills the notice form's labels.
bool show(const Items& items, bool doubleOfferAllowed, bool doubled = false);
// Lets the reward notice open "tips_4" after a notice that allows it. Called at registration.
void installDoubleOffer();

// "Coins", or the prop's name from the prop records.
std::string itemName(int item);
std::string countText(int count); // "x 5"
// Puts the item's picture into a picture element (coins, or the prop's own picture).
void putItemPicture(qc::UIBase* holder, int item);

} // namespace DailyRewardNotice
