// ProgressHooks: the few places where the progress rules hand work to the screens and the
// statistics reports, which are built on top of this library. Each hook is empty until the layer
// that owns the work fills it at start-up; an empty hook means the step is skipped.
#pragma once

#include <functional>
#include <string>

class ProgressHooks {
public:
    // The prop tip "tips_1" for a granted (ItemType value, count). Answers false when the tip could
    // not be opened; callers that grant only when the tip shows then grant nothing.
    static std::function<bool(int item, int count)>& rewardTip();
    // A named statistics event ("starchest", "supersale", ...).
    static std::function<void(const std::string& name)>& reportEvent();
    // A one-shot sound effect.
    static std::function<void(const std::string& path)>& playSound();
    // A teaching form for tutorial step p; answers false when no teaching form could be shown.
    static std::function<bool(int step)>& openTeachForm();

    // Test hook: empties every hook.
    static void reset();

    // Convenience callers: skip quietly when the hook is empty.
    static bool showRewardTip(int item, int count);
    static void report(const std::string& name);
    static void sound(const std::string& path);
};
