// Sound: a static interface over a pluggable backend. When recording is on (tests switch it on to
// read what was played; the game and the simulator leave it off) every call is also recorded, one
// line each, e.g.
//   "play2d music/x.mp3 loop=0 vol=1" (volume printed with %g), "stop 3", "stopAll",
//   "pause 3", "resume 3", "pauseAll", "resumeAll", "setVolume 3 0.5", "setLoop 3 1",
//   "preload music/x.mp3", "uncache music/x.mp3", "uncacheAll".
// The record keeps at most kMaxRecordedCalls lines: at the bound the older half is dropped (logged).
// Ids start at 1 and are never reused until reset(); INVALID_AUDIO_ID for an empty file name.
// A one-shot that the backend reports ended is forgotten (the headless backend's end at once), so
// the bookkeeping stays as small as what still plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void pause(int id);
    static void resume(int id);
    static void pauseAll();
    static void resumeAll();
    static void setVolume(int id, float volume);
    static float getVolume(int id);
    static void setLoop(int id, bool loop);
    static bool isLoop(int id);
    static AudioState getState(int id);
    static void preload(const std::string& file);
    static void uncache(const std::string& file);
    static void uncacheAll();

    // Takes ownership; null goes back to the headless (silent) backend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static constexpr size_t kMaxRecordedCalls = 20000;
    static void setRecording(bool on);
    static bool isRecording();
    static const std::vector<std::string>& recordedCalls();
    static void clearRecordedCalls();
    // Sounds still known (playing or paused), for tests and tools.
    static size_t getSoundCount();
    // Test hook: silent backend, no sounds, ids from 1, record cleared (recording stays as it was).
    static void reset();
};

} // namespace engine
