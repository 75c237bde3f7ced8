// The scheduler; see Scheduler.h for the timing rule. Entries are plain vectors scanned linearly:
// a game schedules tens of keyed callbacks, and lookups happen only when scheduling.
#include "engine/Scheduler.h"
#include "engine/base/Assert.h"

#include <algorithm>

#include "engine/Action.h"  // kTimeEpsilon

namespace engine {

// One keyed callback, held by pointer in _timers. Removal only sets the removed flag; sweep() does
// the freeing, so a pointer held by a running loop stays valid.
struct Scheduler::Timer {
    SchedulerFunc callback;
    void* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    unsigned int repeat = REPEAT_FOREVER;
    // Zero means the delay still counts towards the threshold; later it is compared with repeat to
    // find the last firing.
    unsigned int fired = 0;
    double elapsed = 0.0;  // since scheduling, or since the last firing
    bool paused = false;
    bool removed = false;
    // Frame during which the entry was scheduled, or 0 when that happened between frames. update()
    // raises _frameId before its walk, so 0 never holds an entry back.
    unsigned long long addedInFrame = 0;
};

// One per-frame update, sorted in _updates by priority, then by order, which grows with each
// scheduling and so keeps arrival order among equals.
struct Scheduler::UpdateEntry {
    SchedulerFunc callback;
    void* target = nullptr;
    int priority = 0;
    unsigned long long order = 0;
    bool paused = false;
    bool removed = false;
    unsigned long long addedInFrame = 0;
    QuietUpdate quiet;  // empty: never quiet
};

Scheduler::Scheduler() = default;

// The lists own their entries, and an entry sits in just one of them, so nothing is deleted twice.
Scheduler::~Scheduler() {
    for (Timer* t : _timers) delete t;
    for (UpdateEntry* u : _updates) delete u;
    for (UpdateEntry* u : _pendingUpdates) delete u;
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    ENGINE_ASSERT(callback, "schedule without a callback");
    if (!callback) return;
    // Replacing never touches the old entry in place: it may be the one whose callback is running.
    unschedule(key, target);
    auto* t = new Timer();
    t->callback = callback;
    t->target = target;
    t->key = key;
    // Negative values become 0, which makes the callback due in every frame once any delay has
    // passed.
    t->interval = interval > 0.f ? interval : 0.0;
    t->delay = delay > 0.f ? delay : 0.0;
    t->repeat = repeat;
    t->paused = paused || _pausedTargets.count(target) > 0;
    // New timers go straight into the list update() may be walking; this stamp makes that walk
    // pass over them until the next frame.
    t->addedInFrame = _updating ? _frameId : 0;
    _timers.push_back(t);
    // The bucket count goes up here and comes down only in sweep(), so a removed entry still
    // counts until it is freed.
    countEntry(target, 1);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (Timer* t : _timers)
        if (!t->removed && t->target == target && t->key == key) {
            t->removed = true;
            _needsSweep = true;
        }
    // During update() the sweep waits for the end of the frame, since deleting now could free the
    // entry whose callback is running.
    if (!_updating && _needsSweep) sweep();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    for (const Timer* t : _timers)
        if (!t->removed && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::insertUpdate(UpdateEntry* entry) {
    // With (priority, order) entries (0, 3), (0, 7), (5, 1), a new (0, 8) lands between the second
    // and the third.
    auto it = std::upper_bound(_updates.begin(), _updates.end(), entry, [](const UpdateEntry* a, const UpdateEntry* b) {
        return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
    });
    _updates.insert(it, entry);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback) {
    ENGINE_ASSERT(callback, "scheduleUpdate without a callback");
    if (!callback) return;
    // A target has at most one live per-frame update, so scheduling again replaces it, with a new
    // arrival number.
    unscheduleUpdate(target);
    auto* u = new UpdateEntry();
    u->callback = callback;
    u->target = target;
    u->priority = priority;
    u->order = _nextOrder++;
    u->paused = paused || _pausedTargets.count(target) > 0;
    u->addedInFrame = _updating ? _frameId : 0;
    countEntry(target, 1);
    // Inserting into the sorted list during the walk could shift the current entry one index up
    // and run it twice, so new updates wait in a separate list.
    if (_updating) {
        _pendingUpdates.push_back(u);
    } else {
        insertUpdate(u);
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (UpdateEntry* u : _updates)
        if (!u->removed && u->target == target) {
            u->removed = true;
            _needsSweep = true;
        }
    for (UpdateEntry* u : _pendingUpdates)
        if (!u->removed && u->target == target) {
            u->removed = true;
            _needsSweep = true;
        }
    if (!_updating && _needsSweep) sweep();
}

void Scheduler::setQuietUpdate(void* target, const QuietUpdate& quiet) {
    ENGINE_ASSERT(quiet.quietFrames && quiet.skip, "a quiet answer needs both its question and its skip");
    bool found = false;
    // The update may have been scheduled earlier in the same frame and still be pending, so both
    // lists are searched.
    for (std::vector<UpdateEntry*>* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (!u->removed && u->target == target) {
                u->quiet = quiet;
                found = true;
            }
    ENGINE_ASSERT(found, "setQuietUpdate for a target with no per-frame update");
}

// Each active entry can only lower the answer, and the first that allows no quiet frame ends the
// search. Pending changes to the schedule also give 0.
int Scheduler::quietFrames(float rawDt, int limit) {
    ENGINE_ASSERT(!_updating, "quiet frames are asked between frames");
    if (_needsSweep || !_pendingUpdates.empty()) return 0;
    const float dt = rawDt * _timeScale;
    int quiet = limit;
    for (UpdateEntry* u : _updates) {
        if (u->removed || u->paused) continue;
        if (!u->quiet.quietFrames) return 0;
        // The count left so far is passed as the limit, so the result ends up as the smallest
        // answer of all.
        quiet = u->quiet.quietFrames(dt, quiet);
        if (quiet <= 0) return 0;
    }
    for (const Timer* t : _timers) {
        if (t->removed || t->paused) continue;
        // The frame in which the timer fires is not quiet (update(), the threshold test).
        const double threshold = t->fired == 0 ? t->delay + t->interval : t->interval;
        quiet = framesBefore(t->elapsed, threshold, dt, quiet);
        if (quiet <= 0) return 0;
    }
    // A queued function runs in the next frame.
    return _queued.load(std::memory_order_acquire) ? 0 : quiet;
}

// Needs a preceding quietFrames() with the same rawDt that returned at least this many frames:
// skip is called unchecked here, and calling an empty std::function throws.
void Scheduler::skipQuietFrames(float rawDt, int frames) {
    ENGINE_ASSERT(!_updating, "quiet frames are passed between frames");
    if (frames <= 0) return;
    const float dt = rawDt * _timeScale;
    _frameId += static_cast<unsigned long long>(frames);
    // Keeps removals and new per-frame updates made by a skip deferred, so that the closing
    // assertion can detect them.
    _updating = true;
    for (UpdateEntry* u : _updates)
        if (!u->removed && !u->paused) u->quiet.skip(dt, frames);
    for (Timer* t : _timers) {
        if (t->removed || t->paused) continue;
        // Adding frame by frame repeats the rounding of separate update() calls; one
        // multiplication could differ in the last bits and move a firing to another frame.
        for (int i = 0; i < frames; ++i) t->elapsed += static_cast<double>(dt);
    }
    _updating = false;
    ENGINE_ASSERT(!_needsSweep && _pendingUpdates.empty(), "a skipped frame changed the schedule");
}

void Scheduler::unscheduleAllOf(void* target) {
    bool any = false;
    for (Timer* t : _timers)
        if (!t->removed && t->target == target) t->removed = any = true;
    for (UpdateEntry* u : _updates)
        if (!u->removed && u->target == target) u->removed = any = true;
    for (UpdateEntry* u : _pendingUpdates)
        if (!u->removed && u->target == target) u->removed = any = true;
    // Forgetting the pause matters because targets are known by address alone: a later object at
    // the same address would otherwise start paused.
    if (!_pausedTargets.empty()) _pausedTargets.erase(target);  // nearly always empty: no hashing
    if (any) _needsSweep = true;
    if (!_updating && _needsSweep) sweep();
}

void Scheduler::unscheduleAll() {
    for (Timer* t : _timers) t->removed = true;
    for (UpdateEntry* u : _updates) u->removed = true;
    for (UpdateEntry* u : _pendingUpdates) u->removed = true;
    _pausedTargets.clear();
    _needsSweep = true;
    if (!_updating) sweep();
}

// Pausing leaves elapsed alone, so a resumed timer goes on from where it stopped.
void Scheduler::setEntriesPaused(void* target, bool paused) {
    for (Timer* t : _timers)
        if (t->target == target) t->paused = paused;
    for (UpdateEntry* u : _updates)
        if (u->target == target) u->paused = paused;
    for (UpdateEntry* u : _pendingUpdates)
        if (u->target == target) u->paused = paused;
}

// The set covers entries scheduled later, the call below those already present.
void Scheduler::pauseTarget(void* target) {
    _pausedTargets.insert(target);
    setTargetEntriesPaused(target, true);
}

void Scheduler::resumeTarget(void* target) {
    _pausedTargets.erase(target);
    setTargetEntriesPaused(target, false);
}

bool Scheduler::isTargetPaused(void* target) const { return _pausedTargets.count(target) > 0; }

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (!fn) return;
    // The function and the flag change under one lock, so update() cannot clear the flag while
    // leaving a function behind in the queue.
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(fn));
    _queued.store(true, std::memory_order_release);
}

// Removed entries awaiting the sweep are left out, unlike in the bucket counts.
size_t Scheduler::getTimerCount() const {
    size_t n = 0;
    for (const Timer* t : _timers)
        if (!t->removed) ++n;
    return n;
}

size_t Scheduler::getUpdateCount() const {
    size_t n = 0;
    for (const UpdateEntry* u : _updates)
        if (!u->removed) ++n;
    for (const UpdateEntry* u : _pendingUpdates)
        if (!u->removed) ++n;
    return n;
}

void Scheduler::update(float rawDt) {
    ENGINE_ASSERT(!_updating, "Scheduler::update re-entered from a callback");
    const float dt = rawDt * _timeScale;
    ++_frameId;
    _updating = true;

    // Index loops throughout: callbacks may schedule (push_back) while we walk.
    for (size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry* u = _updates[i];
        // The flags are read just before each call, so an entry removed or paused by an earlier
        // callback no longer runs in this frame.
        if (u->removed || u->paused || u->addedInFrame >= _frameId) continue;
        u->callback(dt);
    }

    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i];
        if (t->removed || t->paused || t->addedInFrame >= _frameId) continue;
        t->elapsed += static_cast<double>(dt);
        const double threshold = t->fired == 0 ? t->delay + t->interval : t->interval;
        if (t->elapsed < threshold - kTimeEpsilon) continue;
        const double sinceLast = t->elapsed;
        // With interval 0.25 and dt 0.1, the third frame reaches 0.3, fires and carries 0.05 over.
        // The max is needed because the epsilon allows a firing slightly before the threshold,
        // which would leave a negative rest.
        t->elapsed = std::max(0.0, t->elapsed - threshold);
        ++t->fired;
        // With repeat = 2, fired reaches 3 at the third firing, and 3 > 2 makes it the last;
        // repeat = 0 ends after the first.
        const bool last = t->repeat != REPEAT_FOREVER && t->fired > t->repeat;
        if (last) {
            // Marked before the callback runs, so isScheduled() is already false inside the last
            // firing unless the callback schedules the key again.
            t->removed = true;
            _needsSweep = true;
        }
        // The entry stays allocated until the sweep, so the callback may unschedule or replace it.
        t->callback(static_cast<float>(sinceLast));
    }

    if (_queued.load(std::memory_order_acquire)) {
        std::vector<std::function<void()>> queue;
        {
            std::lock_guard<std::mutex> lock(_queueMutex);
            // Swapping the queue out lets the functions run without the lock. One that queues
            // another function does not deadlock, and the new one runs in the next update().
            queue.swap(_mainThreadQueue);
            _queued.store(false, std::memory_order_relaxed);
        }
        for (auto& fn : queue) fn();
    }

    // Cleared only after the queued functions, so whatever they schedule also waits for the next
    // frame.
    _updating = false;
    if (!_pendingUpdates.empty()) {
        std::vector<UpdateEntry*> pending;
        pending.swap(_pendingUpdates);
        // Entries removed while pending are merged too; the sweep below frees them.
        for (UpdateEntry* u : pending) insertUpdate(u);
    }
    if (_needsSweep) sweep();
}

// Frees removed entries and closes the gaps in place, keeping the order of the rest, which
// insertUpdate() relies on for its binary search. Must not run while update() walks the lists.
void Scheduler::sweep() {
    _needsSweep = false;
    auto dropTimers = [this](std::vector<Timer*>& v) {
        size_t keep = 0;
        for (Timer* t : v) {
            if (t->removed) {
                // Balances the increment made at scheduling; it must read the target before the
                // entry is deleted.
                countEntry(t->target, -1);
                delete t;
            } else {
                v[keep++] = t;
            }
        }
        v.resize(keep);
    };
    auto dropUpdates = [this](std::vector<UpdateEntry*>& v) {
        size_t keep = 0;
        for (UpdateEntry* u : v) {
            if (u->removed) {
                countEntry(u->target, -1);
                delete u;
            } else {
                v[keep++] = u;
            }
        }
        v.resize(keep);
    };
    dropTimers(_timers);
    dropUpdates(_updates);
    dropUpdates(_pendingUpdates);
}

} // namespace engine
