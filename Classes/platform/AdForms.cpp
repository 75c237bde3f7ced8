// AdForms; see AdForms.h. Depends on: engine/Director + Scheduler (the form-less countdown).
#include "platform/AdForms.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"

#include <memory>

namespace AdForms {

namespace {

// The scheduler target of the form-less countdowns; each has its own key, since the same form
// may be open twice.
int g_countdownTarget = 0;
// Not set back by reset, so a key is not reused after it.
int g_nextCountdown = 0;
int g_pending = 0;
bool g_reportedMissingForms = false;
bool g_reportedMissingSound = false;

void reportMissingForms(const std::string& name) {
    if (g_reportedMissingForms) return;
    g_reportedMissingForms = true;
    engine::logAt(engine::LogLevel::Info, "AdForms: no form system, \"%s\" not shown", name.c_str());
}

// The counter is shared, so copies of the callback made by the scheduler advance the same count.
// The first call plus kLoadingTicks - 1 repeats makes four ticks of 0.5 s, 2.0 s in all.
void runCountdown(TickEnd onTickEnd) {
    auto ticks = std::make_shared<int>(0);
    const std::string key = std::string(kLoadingForm) + "#" + std::to_string(++g_nextCountdown);
    ++g_pending;
    engine::Director::getInstance()->getScheduler()->schedule(
        [ticks, key, onTickEnd](float) {
            if (++*ticks < kLoadingTicks) return;
            // The bookkeeping is finished before the callback, which may therefore start another
            // countdown or read pendingCountdowns.
            --g_pending;
            if (engine::Director* d = engine::Director::peekInstance()) d->getScheduler()->unschedule(key, &g_countdownTarget);
            if (onTickEnd) onTickEnd();
        },
        &g_countdownTarget, kLoadingTickSeconds, kLoadingTicks - 1, 0.f, false, key);
}

} // namespace

std::function<bool(TickEnd)>& loadingOpener() {
    static std::function<bool(TickEnd)> opener;
    return opener;
}

std::function<bool(const std::string&)>& formOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

std::function<void()>& soundPauser() {
    static std::function<void()> pauser;
    return pauser;
}

void popUpLoading(TickEnd onTickEnd) {
    // The opener gets a copy, so the callback is still at hand for the countdown if it answers
    // false. An opener that answers true takes over the duty of running it; one that answers false
    // must not run it as well, or it would run twice.
    if (auto opener = loadingOpener(); opener && opener(onTickEnd)) return;
    if (!loadingOpener()) reportMissingForms(kLoadingForm);
    runCountdown(std::move(onTickEnd));
}

void popUpForm(const std::string& name) {
    // Working on a copy lets the opener be replaced while it runs. A refusal is logged each time,
    // while a missing opener is logged once until reset.
    if (auto opener = formOpener()) {
        if (!opener(name)) engine::logAt(engine::LogLevel::Info, "AdForms: \"%s\" could not be opened", name.c_str());
        return;
    }
    reportMissingForms(name);
}

void pauseAllSound() {
    if (auto pauser = soundPauser()) {
        pauser();
        return;
    }
    if (!g_reportedMissingSound) {
        g_reportedMissingSound = true;
        engine::logAt(engine::LogLevel::Info, "AdForms: no sound manager, pause skipped");
    }
}

int pendingCountdowns() { return g_pending; }

void reset() {
    loadingOpener() = nullptr;
    formOpener() = nullptr;
    soundPauser() = nullptr;
    if (engine::Director* d = engine::Director::peekInstance()) d->getScheduler()->unscheduleAllForTarget(&g_countdownTarget);
    // Stopped countdowns never reach the tick that lowers this count, so it is cleared by hand;
    // their callbacks are not run.
    g_pending = 0;
    g_reportedMissingForms = false;
    g_reportedMissingSound = false;
}

} // namespace AdForms
