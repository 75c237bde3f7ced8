// SdlAudioBackend: AudioEngine's sound through SDL2_mixer. A looping play is music (streamed, one
// at a time: a new one replaces the old); everything else is a sound effect decoded whole and
// cached by file, on one of 32 mixing channels. A file that is missing or does not decode is
// skipped without a word beyond one debug line, as sound is never essential to play. The final
// mix goes through a MixLimiter, so that many sounds at once never clip.
// Depends on: SDL2, SDL2_mixer, FileUtils, AudioBackend, MixLimiter.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/AudioBackend.h"
#include "engine/backend/sdl/MixLimiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {
namespace sdl {

class SdlAudioBackend : public AudioBackend {
public:
    // Null when no audio device opens (the caller keeps the silent backend).
    static std::unique_ptr<SdlAudioBackend> create();
    ~SdlAudioBackend() override;

    void play(int id, const std::string& file, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void pause(int id) override;
    void resume(int id) override;
    void pauseAll() override;
    void resumeAll() override;
    void setVolume(int id, float volume) override;
    void setLoop(int id, bool loop) override;
    void preload(const std::string& file) override;
    void uncache(const std::string& file) override;
    void uncacheAll() override;
    bool isPlaying(int id) const override;

private:
    SdlAudioBackend() = default;
    int volumeOf(float volume) const;
    struct Voice {
        int channel = -1;  // -1: the music
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* music(const std::string& file);
    // The voice if it still plays what it was started with (channels are reused).
    const Voice* live(int id) const;

    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // null = missing
    std::unordered_map<std::string, Mix_Music*> _music;   // null = missing
    std::unordered_map<int, Voice> _voices;
    int _musicId = -1;
    std::unique_ptr<MixLimiter> _limiter;  // null when the device is not 16-bit
    float _headroom = 1.f;                 // scales every volume while the limiter runs
};

} // namespace sdl
} // namespace engine
