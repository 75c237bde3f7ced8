// The scheduler: per-frame update callbacks, keyed interval callbacks and a thread-safe queue of
// functions to run on the main thread. The director calls update(dt) once per frame.
//
// Timing rule for keyed callbacks: a callback with interval i and delay d first fires in the first
// frame in which the time accumulated since it was scheduled reaches d + i (d = 0: reaches i), and
// then every time a further i has accumulated; an interval of 0 fires every frame. The dt passed
// is the time since the previous firing. repeat = REPEAT_FOREVER fires until unscheduled; repeat =
// n fires n + 1 times in all. Entries added or removed during update() take effect after the
// current pass (deferred removal), so a callback may unschedule itself or others safely.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffe;

    Scheduler();
    ~Scheduler();

    // Advances every entry by dt seconds: first the per-frame updates (by priority, lower first,
    // then by arrival), then the keyed callbacks (by arrival), then the main-thread queue.
    void update(float dt);

    // Keyed callbacks. (target, key) identifies an entry; scheduling an existing pair replaces it.
    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(callback, target, interval, REPEAT_FOREVER, 0.f, paused, key);
    }
    void scheduleOnce(const SchedulerFunc& callback, void* target, float delay, const std::string& key) {
        schedule(callback, target, 0.f, 0, delay, false, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // Per-frame updates: callback(dt) once every frame.
    void scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // May be called from any thread; the function runs on the main thread in the next update().
    void performFunctionInMainThread(std::function<void()> fn);

    // Scales every dt the scheduler hands out (1 = real speed).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

private:
    struct Timer;
    struct UpdateEntry;
    std::vector<Timer*> _timers;
    std::vector<UpdateEntry*> _updates;
    bool _updating = false;
    float _timeScale = 1.f;
    std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

} // namespace engine
