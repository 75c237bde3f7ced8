/*
 * Holds one process-wide callback per hook in a function-local static, created on first use, and
 * wraps three of them in helpers that check for an empty hook before calling.
 */
#include "progress/ProgressHooks.h"

// Returned by reference, so a layer fills the hook by assigning to the result.
std::function<bool(int, int)>& ProgressHooks::rewardTip() {
    static std::function<bool(int, int)> hook;
    return hook;
}

std::function<void(const std::string&)>& ProgressHooks::reportEvent() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<void(const std::string&)>& ProgressHooks::playSound() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<bool(int)>& ProgressHooks::openTeachForm() {
    static std::function<bool(int)> hook;
    return hook;
}

void ProgressHooks::reset() {
    rewardTip() = nullptr;
    reportEvent() = nullptr;
    playSound() = nullptr;
    openTeachForm() = nullptr;
}

bool ProgressHooks::showRewardTip(int item, int count) {
    // Without a form layer (headless tools) the grant still happens; only the picture is missing.
    return rewardTip() ? rewardTip()(item, count) : true;
}

void ProgressHooks::report(const std::string& name) {
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    if (reportEvent())
        reportEvent()(name);
}

void ProgressHooks::sound(const std::string& path) {
    if (playSound())
        playSound()(path);
}
