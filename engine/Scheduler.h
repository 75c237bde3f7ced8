// The scheduler: per-frame update callbacks, keyed interval callbacks and a thread-safe queue of
// functions to run on the main thread. The director calls update(dt) once per frame.
//
// Timing rule for keyed callbacks: a callback with interval i and delay d first fires in the first
// frame in which the time accumulated since it was scheduled reaches d + i (d = 0: reaches i), and
// then every time a further i has accumulated; an interval of 0 fires every frame. The dt passed
// is the time since the previous firing. repeat = REPEAT_FOREVER fires until unscheduled; repeat =
// n fires n + 1 times in all. Entries added or removed during update() take effect after the
// current pass (deferred removal), so a callback may unschedule itself or others safely.
//
// Like actions (Action.h), an entry scheduled during frame k (from any callback of that frame)
// first receives time in frame k+1; one scheduled between frames receives the next frame's dt.
// Time accumulates in double and is compared with the same 1e-6 s epsilon, so a 0.2 s interval
// fires in every 12th frame of 1/60 s. A keyed callback fires at most once per frame; time beyond
// the threshold carries over to the next firing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

// What a per-frame update says about the coming frames, for headless frame skipping
// (Director::skipQuietFrames): `quietFrames(dt, limit)` is how many of them (at most limit) its
// update would spend on nothing but what `skip(dt, n)` reproduces for n of them at once, provided
// nothing else in the world happens meanwhile. An update without one is never skipped.
struct QuietUpdate {
    std::function<int(float dt, int limit)> quietFrames;
    std::function<void(float dt, int frames)> skip;
};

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
    // Gives the target's per-frame update (scheduled before) its answer for frame skipping.
    void setQuietUpdate(void* target, const QuietUpdate& quiet);

    // Headless frame skipping (Director::skipQuietFrames): how many of the coming frames (at most
    // limit) fire no keyed callback and find every per-frame update quiet; then passing n of
    // them advances every clock as n update(dt) calls would. Only between frames.
    int quietFrames(float rawDt, int limit);
    void skipQuietFrames(float rawDt, int frames);

    void unscheduleAllForTarget(void* target) {
        if (mayHaveEntries(target) || !_pausedTargets.empty() || _needsSweep) unscheduleAllOf(target);
    }
    void unscheduleAll();
    // For targets that keep no pause state of their own: remembered here, so that entries
    // scheduled for a paused target start paused.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;
    // For targets that remember their own pause (nodes) and pass it when scheduling: only the
    // entries already there are paused or resumed.
    void setTargetEntriesPaused(void* target, bool paused) {
        if (mayHaveEntries(target)) setEntriesPaused(target, paused);
    }

    // May be called from any thread; the function runs on the main thread in the next update().
    void performFunctionInMainThread(std::function<void()> fn);

    // Scales every dt the scheduler hands out (1 = real speed).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Number of keyed callbacks and per-frame updates currently scheduled (tests and tools).
    size_t getTimerCount() const;
    size_t getUpdateCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    // Entries (timers and per-frame updates, removed ones until they are swept) per bucket of
    // targets. Every node asks, each time it enters, leaves or is cleaned up, about entries it
    // nearly never has: an empty bucket answers that without a walk over every entry.
    static constexpr int kTargetBucketBits = 6;
    static size_t targetBucket(const void* target) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(target) * 0x9E3779B97F4A7C15ull) >>
                                   (64 - kTargetBucketBits));
    }
    bool mayHaveEntries(const void* target) const { return _entriesInBucket[targetBucket(target)] != 0; }
    void countEntry(const void* target, int delta) { _entriesInBucket[targetBucket(target)] += delta; }
    void unscheduleAllOf(void* target);
    void setEntriesPaused(void* target, bool paused);
    void insertUpdate(UpdateEntry* entry);
    void sweep();
    int _entriesInBucket[1 << kTargetBucketBits] = {};
    std::vector<Timer*> _timers;
    std::vector<UpdateEntry*> _updates;
    std::vector<UpdateEntry*> _pendingUpdates;  // scheduled during update(), merged after it
    std::unordered_set<void*> _pausedTargets;
    unsigned long long _frameId = 0;
    unsigned long long _nextOrder = 0;
    bool _needsSweep = false;
    bool _updating = false;
    float _timeScale = 1.f;
    std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
    // Whether the queue holds anything, changed only with the lock held: the main thread asks
    // every frame and nearly always finds it empty, so it takes the lock only when it is not.
    std::atomic<bool> _queued{false};
};

} // namespace engine
