/*
 * Drives the director frame by frame around the caller's callbacks, records the CPU time of each
 * frame and, when paced, sleeps on a steady clock. The samples pile up in the object over
 * successive runs, and distribution condenses such a list into percentiles.
 */
#include "engine/backend/sdl/FrameLoop.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/Director.h"

namespace engine {
namespace sdl {

namespace {
double cpuMillis(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
} // namespace

unsigned int FrameLoop::run(unsigned int maxFrames, const Callbacks& callbacks) {
    using Clock = std::chrono::steady_clock;
    const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameInterval));
    auto nextTick = Clock::now() + tick;
    unsigned int frame = 0;
    Director* director = Director::getInstance();
    while (maxFrames == 0 || frame < maxFrames) {
        double start = cpuMillis(CLOCK_PROCESS_CPUTIME_ID);
        double threadStart = cpuMillis(CLOCK_THREAD_CPUTIME_ID);
        // The callback sees the number of the frame about to run; a refusal leaves the count and
        // the samples unchanged.
        if (callbacks.beforeFrame && !callbacks.beforeFrame(frame + 1)) break;
        ++frame;
        director->mainLoop(kFrameInterval);
        if (callbacks.afterDraw) callbacks.afterDraw(frame);
        if (callbacks.present) callbacks.present();
        _cpuMillis.push_back(cpuMillis(CLOCK_PROCESS_CPUTIME_ID) - start);
        _threadMillis.push_back(cpuMillis(CLOCK_THREAD_CPUTIME_ID) - threadStart);
        if (_paced) {
            auto now = Clock::now();
            if (now < nextTick) {
                std::this_thread::sleep_until(nextTick);
                // Advancing from the planned tick, not from the time of waking, keeps small
                // oversleeps from adding up.
                nextTick += tick;
            } else {
                // A late frame restarts the schedule from now, so no burst of short frames
                // follows.
                nextTick = now + tick;
            }
        }
    }
    return frame;
}

FrameLoop::Distribution FrameLoop::distribution(std::vector<double> samples) {
    Distribution d;
    d.count = samples.size();
    if (samples.empty()) return d;
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double p) {
        // With 4 samples, 0.5 gives rank 2 and 0.9 gives 3.6, rounded up to rank 4; ranks count
        // from 1, hence the clamp and the subtraction.
        size_t k = static_cast<size_t>(std::ceil(p * static_cast<double>(samples.size())));
        if (k == 0) k = 1;
        return samples[std::min(k, samples.size()) - 1];
    };
    d.median = rank(0.5);
    d.p90 = rank(0.9);
    d.p99 = rank(0.99);
    d.max = samples.back();
    return d;
}

} // namespace sdl
} // namespace engine
