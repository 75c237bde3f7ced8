// InputRecording: a played game as text, enough to play it again exactly: the random seed, the
// pinned game clock at the start, the level, then every input with the number of frames that had
// run when it came (it is injected before the next frame), and the frame count at the end.
//
//   lanternfall-input 1
//   seed 1234567
//   clock 1700000000000000          (microseconds since the epoch)
//   level 1
//   120 began 0 312.5 640.25        (frame, kind, touch id, world x, world y)
//   124 moved 0 388.5 640.25
//   126 ended 0 388.5 640.25
//   300 back                        (also: background, foreground, quit)
//   end 420
//
// Coordinates are written with nine significant digits, which gives back the same float. The
// reader trusts nothing: the header must come first and in order, frames never go back, counts,
// ids and coordinates stay within limits, and the end line is required; any break refuses the
// whole file with one reason naming the line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/sdl/InputEvent.h"

struct RecordedInput {
    unsigned int frame = 0;  // frames run before it
    engine::sdl::InputEvent event;
};

struct InputRecording {
    static constexpr size_t kMaxEvents = 2000000;
    static constexpr int kMaxTouchId = 9;
    static constexpr float kMaxCoordinate = 100000.f;
    // The end of year 9999: the replay adds its frames' time to the clock, which must not overflow.
    static constexpr int64_t kMaxClockMicros = 253402300799999999LL;

    long seed = 0;              // 0 .. 2^31 - 1
    int64_t clockMicros = 0;    // 0 .. kMaxClockMicros
    int level = 1;
    std::vector<RecordedInput> events;
    unsigned int endFrame = 0;  // frames the recorded run lasted

    // False with a reason (the file is left unread on any fault).
    bool parse(const std::string& text, std::string* reason);
    // Reads the file; a refusal is logged once, naming the file and the reason.
    bool load(const std::string& path);
};

// Writes a recording as the game goes, so a run that is killed still leaves what it did.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool open(const std::string& path, long seed, int64_t clockMicros, int level);
    void add(unsigned int frame, const engine::sdl::InputEvent& event);
    // Writes the end line and closes.
    void finish(unsigned int endFrame);
    bool isOpen() const { return _file != nullptr; }

private:
    std::FILE* _file = nullptr;
};
