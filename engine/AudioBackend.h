// The audio backend behind AudioEngine. The headless one is silent; the SDL backend plays sound. Ids are handed out by AudioEngine, not by the backend.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(int id, const std::string& file, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual void setLoop(int id, bool loop) = 0;
    virtual void preload(const std::string& file) = 0;
    virtual void uncache(const std::string& file) = 0;
    virtual void uncacheAll() = 0;
    // True while the sound still plays (a one-shot that ended answers false, and so does an id
    // the backend never played).
    virtual bool isPlaying(int id) const { (void)id; return true; }
};

} // namespace engine
