// NativeAdOrGift: the native result forms' corner that shows either the host's native
// advertisement over an area of the form or the form's own gift offer instead. Once an offer is
// bought ("UpdateNativeForm") both give way to the thank-you element. The advertisement is taken
// away when the form leaves the scene.
// Depends on: HostBridge, ADs, StartupConfig, qc forms.
#pragma once

#include <string>

namespace qc {
class UIBase;
}

namespace NativeAdOrGift {

constexpr const char* kBoughtEvent = "UpdateNativeForm";
constexpr const char* kLayout = "config.json";

struct Elements {
    const char* gift;   // shown instead of the advertisement
    const char* adArea; // where the host draws the advertisement
    const char* bought; // shown once an offer was bought
};

// Gift when `forceGift` or Math::random(2) gives 0, else the advertisement over the area.
// Registers `form` for the bought event either way. Returns true when the gift was chosen.
bool display(qc::UIBase* form, const Elements& elements, bool forceGift);
// The bought event's work: hide the area and the gift, show the thank-you element.
void hideGift(qc::UIBase* form, const Elements& elements);
// The form leaves: the banner flag clears and the host takes the advertisement away.
void close();

} // namespace NativeAdOrGift
