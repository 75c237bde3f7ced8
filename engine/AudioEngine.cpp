// AudioEngine: the static front, the id bookkeeping and the call record; see AudioEngine.h.
// Main thread only, like the rest of the scene engine.
#include "engine/AudioEngine.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {

// The headless backend: silent; the record is kept by the front for every backend.
class SilentAudioBackend : public AudioBackend {
public:
    void play(int, const std::string&, bool, float) override {}
    void stop(int) override {}
    void stopAll() override {}
    void pause(int) override {}
    void resume(int) override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void setVolume(int, float) override {}
    void setLoop(int, bool) override {}
    void preload(const std::string&) override {}
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
};

struct Sound {
    std::string file;
    bool loop = false;
    float volume = 1.f;
    bool paused = false;
};

struct State {
    std::unique_ptr<AudioBackend> backend{new SilentAudioBackend()};
    std::map<int, Sound> sounds;
    std::vector<std::string> record;
    int nextId = 1;
};

State& state() {
    static State s;
    return s;
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

void note(const std::string& line) { state().record.push_back(line); }

// Sounds that ended on their own (a real backend's one-shots) are forgotten when next asked.
Sound* find(int id) {
    State& s = state();
    auto it = s.sounds.find(id);
    if (it == s.sounds.end()) return nullptr;
    if (!s.backend->isPlaying(id)) {
        s.sounds.erase(it);
        return nullptr;
    }
    return &it->second;
}

} // namespace

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    note("play2d " + file + " loop=" + (loop ? "1" : "0") + " vol=" + number(volume));
    if (file.empty()) return INVALID_AUDIO_ID;
    State& s = state();
    int id = s.nextId++;
    s.sounds[id] = Sound{file, loop, volume, false};
    s.backend->play(id, file, loop, volume);
    return id;
}

void AudioEngine::stop(int id) {
    note("stop " + std::to_string(id));
    if (state().sounds.erase(id)) state().backend->stop(id);
}

void AudioEngine::stopAll() {
    note("stopAll");
    state().sounds.clear();
    state().backend->stopAll();
}

void AudioEngine::pause(int id) {
    note("pause " + std::to_string(id));
    if (Sound* sound = find(id)) {
        sound->paused = true;
        state().backend->pause(id);
    }
}

void AudioEngine::resume(int id) {
    note("resume " + std::to_string(id));
    if (Sound* sound = find(id)) {
        sound->paused = false;
        state().backend->resume(id);
    }
}

void AudioEngine::pauseAll() {
    note("pauseAll");
    for (auto& entry : state().sounds) entry.second.paused = true;
    state().backend->pauseAll();
}

void AudioEngine::resumeAll() {
    note("resumeAll");
    for (auto& entry : state().sounds) entry.second.paused = false;
    state().backend->resumeAll();
}

void AudioEngine::setVolume(int id, float volume) {
    note("setVolume " + std::to_string(id) + " " + number(volume));
    if (Sound* sound = find(id)) {
        sound->volume = volume;
        state().backend->setVolume(id, volume);
    }
}

float AudioEngine::getVolume(int id) {
    Sound* sound = find(id);
    return sound ? sound->volume : 0.f;
}

void AudioEngine::setLoop(int id, bool loop) {
    note("setLoop " + std::to_string(id) + " " + (loop ? "1" : "0"));
    if (Sound* sound = find(id)) {
        sound->loop = loop;
        state().backend->setLoop(id, loop);
    }
}

bool AudioEngine::isLoop(int id) {
    Sound* sound = find(id);
    return sound && sound->loop;
}

AudioEngine::AudioState AudioEngine::getState(int id) {
    Sound* sound = find(id);
    if (!sound) return AudioState::ERROR;
    return sound->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

void AudioEngine::preload(const std::string& file) {
    note("preload " + file);
    state().backend->preload(file);
}

void AudioEngine::uncache(const std::string& file) {
    note("uncache " + file);
    State& s = state();
    for (auto it = s.sounds.begin(); it != s.sounds.end();) {
        if (it->second.file == file) it = s.sounds.erase(it);
        else ++it;
    }
    s.backend->uncache(file);
}

void AudioEngine::uncacheAll() {
    note("uncacheAll");
    state().sounds.clear();
    state().backend->uncacheAll();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    state().backend = backend ? std::move(backend) : std::unique_ptr<AudioBackend>(new SilentAudioBackend());
}

const std::vector<std::string>& AudioEngine::recordedCalls() { return state().record; }

void AudioEngine::clearRecordedCalls() { state().record.clear(); }

void AudioEngine::reset() {
    State& s = state();
    s.backend.reset(new SilentAudioBackend());
    s.sounds.clear();
    s.record.clear();
    s.nextId = 1;
}

} // namespace engine
