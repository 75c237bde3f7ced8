// PlatformSetup: what the start-up does once to wire this layer in: the native entry points
// queue to the director's scheduler, and the hooks of the progress layer reach the statistics
// reports and the advertisement facade.
#pragma once

namespace PlatformSetup {

void install();
// Test hook and shutdown: detaches the native entry points and resets every platform singleton
// and slot (QuillSDK, ADs, Network, DcUtil, AdForms).
void uninstall();

} // namespace PlatformSetup
