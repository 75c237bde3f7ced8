// AdForms: the forms and the sound switch the advertisement facade needs from the layers above
// it: the loading form "loading_2" (quill::UIFormNetLoading2: a tick every 0.5 s, and on the
// fourth tick, 2.0 s after it opened, it calls its tick-end callback and removes itself), the
// notice "tips_2", and pausing every sound channel.
//
// The start-up fills the openers below from the form manager and the sound manager. Without them
// (the platform layer alone, in its own tests) "loading_2" is skipped but its countdown still runs
// here on the scheduler, so that the advertisement behind it comes at the same moment; "tips_2"
// and the sound pause are skipped with a log line.
#pragma once

#include <functional>
#include <string>

namespace AdForms {

using TickEnd = std::function<void()>;

constexpr const char* kLoadingForm = "loading_2";
constexpr const char* kNoVideoTip = "tips_2";
constexpr float kLoadingTickSeconds = 0.5f;
constexpr int kLoadingTicks = 4;

// Pops up "loading_2"; onTickEnd runs on its fourth tick.
void popUpLoading(TickEnd onTickEnd);
void popUpForm(const std::string& name);
void pauseAllSound();

// The seams. loadingOpener answers false when it could not open the form (the countdown then
// runs here instead, so the caller's flag is always cleared).
std::function<bool(TickEnd)>& loadingOpener();
std::function<bool(const std::string&)>& formOpener();
std::function<void()>& soundPauser();

// Countdowns running without a form (tests).
int pendingCountdowns();
// Test hook: empties the seams and stops the countdowns.
void reset();

} // namespace AdForms
