// AudioEngine: the static front, the id bookkeeping and the call record; see AudioEngine.h.
// Main thread only, like the rest of the scene engine.
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The headless backend: silent, so a one-shot is over as soon as it starts and only looping
// sounds (music) play on until stopped. The record is kept by the front for every backend.
class SilentAudioBackend : public AudioBackend {
public:
    void play(int id, const std::string& file, bool loop, float) override {
        if (loop) _looping[id] = file;
    }
    void stop(int id) override { _looping.erase(id); }
    void stopAll() override { _looping.clear(); }
    void pause(int) override {}
    void resume(int) override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void setVolume(int, float) override {}
    // A looping sound told to stop looping ends its pass, which takes no time here.
    void setLoop(int id, bool loop) override {
        if (!loop) _looping.erase(id);
    }
    void preload(const std::string&) override {}
    void uncache(const std::string& file) override {
        for (auto it = _looping.begin(); it != _looping.end();) {
            if (it->second == file) it = _looping.erase(it);
            else ++it;
        }
    }
    void uncacheAll() override { _looping.clear(); }
    bool isPlaying(int id) const override { return _looping.count(id) > 0; }

private:
    std::map<int, std::string> _looping;
};

// Sounds known to the front are swept of the ended ones when their number reaches this mark; the
// mark then doubles over what is left, so the sweep costs O(1) per sound played.
constexpr size_t kSweepFloor = 64;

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
    bool recording = false;
    int nextId = 1;
    size_t sweepMark = kSweepFloor;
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

void keepRecord(std::string line) {
    State& s = state();
    if (s.record.size() >= AudioEngine::kMaxRecordedCalls) {
        engine::log("AudioEngine: the call record reached %zu lines; the older half is dropped",
                    AudioEngine::kMaxRecordedCalls);
        s.record.erase(s.record.begin(), s.record.begin() + static_cast<long>(s.record.size() / 2));
    }
    s.record.push_back(std::move(line));
}

// Callers test this before building a line: nobody reads the record outside tests, and the
// simulator plays thousands of games.
bool recording() { return state().recording; }

void sweepEnded() {
    State& s = state();
    for (auto it = s.sounds.begin(); it != s.sounds.end();) {
        if (!s.backend->isPlaying(it->first)) it = s.sounds.erase(it);
        else ++it;
    }
    s.sweepMark = std::max(kSweepFloor, 2 * s.sounds.size());
}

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
    if (recording()) keepRecord("play2d " + file + " loop=" + (loop ? "1" : "0") + " vol=" + number(volume));
    if (file.empty()) return INVALID_AUDIO_ID;
    State& s = state();
    int id = s.nextId++;
    s.backend->play(id, file, loop, volume);
    // A sound over before it is asked about (every headless one-shot) is never kept.
    if (s.backend->isPlaying(id)) {
        s.sounds[id] = Sound{file, loop, volume, false};
        if (s.sounds.size() >= s.sweepMark) sweepEnded();
    }
    return id;
}

void AudioEngine::stop(int id) {
    if (recording()) keepRecord("stop " + std::to_string(id));
    if (state().sounds.erase(id)) state().backend->stop(id);
}

void AudioEngine::stopAll() {
    if (recording()) keepRecord("stopAll");
    state().sounds.clear();
    state().backend->stopAll();
}

void AudioEngine::pause(int id) {
    if (recording()) keepRecord("pause " + std::to_string(id));
    if (Sound* sound = find(id)) {
        sound->paused = true;
        state().backend->pause(id);
    }
}

void AudioEngine::resume(int id) {
    if (recording()) keepRecord("resume " + std::to_string(id));
    if (Sound* sound = find(id)) {
        sound->paused = false;
        state().backend->resume(id);
    }
}

void AudioEngine::pauseAll() {
    if (recording()) keepRecord("pauseAll");
    for (auto& entry : state().sounds) entry.second.paused = true;
    state().backend->pauseAll();
}

void AudioEngine::resumeAll() {
    if (recording()) keepRecord("resumeAll");
    for (auto& entry : state().sounds) entry.second.paused = false;
    state().backend->resumeAll();
}

void AudioEngine::setVolume(int id, float volume) {
    if (recording()) keepRecord("setVolume " + std::to_string(id) + " " + number(volume));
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
    if (recording()) keepRecord("setLoop " + std::to_string(id) + " " + (loop ? "1" : "0"));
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
    if (recording()) keepRecord("preload " + file);
    state().backend->preload(file);
}

void AudioEngine::uncache(const std::string& file) {
    if (recording()) keepRecord("uncache " + file);
    State& s = state();
    for (auto it = s.sounds.begin(); it != s.sounds.end();) {
        if (it->second.file == file) it = s.sounds.erase(it);
        else ++it;
    }
    s.backend->uncache(file);
}

void AudioEngine::uncacheAll() {
    if (recording()) keepRecord("uncacheAll");
    state().sounds.clear();
    state().backend->uncacheAll();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    state().backend = backend ? std::move(backend) : std::unique_ptr<AudioBackend>(new SilentAudioBackend());
}

void AudioEngine::setRecording(bool on) { state().recording = on; }

bool AudioEngine::isRecording() { return state().recording; }

size_t AudioEngine::getSoundCount() { return state().sounds.size(); }

const std::vector<std::string>& AudioEngine::recordedCalls() { return state().record; }

void AudioEngine::clearRecordedCalls() { state().record.clear(); }

void AudioEngine::reset() {
    State& s = state();
    s.backend.reset(new SilentAudioBackend());
    s.sounds.clear();
    s.record.clear();
    s.nextId = 1;
    s.sweepMark = kSweepFloor;
}

} // namespace engine
