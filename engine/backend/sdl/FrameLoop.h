// FrameLoop: the platform loop. Each frame: the caller's input step (events are injected between
// frames), one director step of exactly 1/60 s whatever the wall clock did, the caller's
// after-draw step (screenshots: drawn but not yet shown), the caller's present step. When paced,
// it then sleeps until the next 1/60 s tick; a late frame is not made up for (the game stays
// exact, it just runs slower). The CPU time of every frame's work (process-wide, so drawing
// threads count too; the pacing sleep does not) and of the main thread alone (the game, and
// drawing when the renderer draws on the calling thread) is kept for the --bench-frames report.
// Depends on: Director.
#pragma once

#include <functional>
#include <vector>

namespace engine {
namespace sdl {

class FrameLoop {
public:
    static constexpr float kFrameInterval = 1.f / 60.f;

    struct Callbacks {
        // Before frame `frame` (1-based) runs; false ends the loop before it.
        std::function<bool(unsigned int frame)> beforeFrame;
        std::function<void(unsigned int frame)> afterDraw;
        std::function<void()> present;
    };

    struct Distribution {
        double median = 0.0, p90 = 0.0, p99 = 0.0, max = 0.0;  // milliseconds
        size_t count = 0;
    };

    void setPaced(bool paced) { _paced = paced; }
    // Runs until beforeFrame says stop or maxFrames frames ran (0 = no limit). Answers the frames run.
    unsigned int run(unsigned int maxFrames, const Callbacks& callbacks);

    // Milliseconds of CPU per frame, in frame order.
    const std::vector<double>& frameCpuMillis() const { return _cpuMillis; }
    const std::vector<double>& frameThreadMillis() const { return _threadMillis; }
    // Nearest-rank percentiles of the samples.
    static Distribution distribution(std::vector<double> samples);

private:
    bool _paced = false;
    std::vector<double> _cpuMillis;
    std::vector<double> _threadMillis;
};

} // namespace sdl
} // namespace engine
