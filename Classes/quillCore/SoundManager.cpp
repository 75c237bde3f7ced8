/*
 * Reads a table of sound ids and files, and starts, stops and scales effects and music through
 * AudioEngine. An effect asked for by id is resolved to its path and then joins playSound, which
 * checks the sound switch and the per-frame count. Music keeps the id of its one current channel
 * in _musicId; the music switch, volume, pause and resume calls act on that channel, and its
 * audible volume is the stored request volume times _musicVolume.
 */
#include "quillCore/SoundManager.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/base/Log.h"
#include "quillCore/InputStream.h"
#include "quillCore/PackedPath.h"
#include "quillCore/SingletonT.h"

namespace qc {

namespace {
float clampVolume(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
} // namespace

SoundManager* SoundManager::getInstance() { return SingletonT<SoundManager>::getInstance(); }

void SoundManager::destroyInstance() { SingletonT<SoundManager>::destroyInstance(); }

bool SoundManager::initWithFile(const std::string& path) {
    _sounds.clear();
    InputStream in(path);
    if (in.invalid()) {
        engine::log("LoadFile :%s Failed!", path.c_str());
        return false;
    }
    const int count = in.ReadJInt16();
    if (in.hasError() || count < 0 || count > kMaxSounds) {
        engine::log("SoundManager: %s refused: sound count %d outside 0..%d", path.c_str(), count, kMaxSounds);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int id = in.ReadJInt16();
        std::string file = in.ReadStringUTF8();
        if (in.hasError()) {
            engine::log("SoundManager: %s truncated at sound %d of %d", path.c_str(), i, count);
            return false;
        }
        // A repeated id counts as a bad entry, so a file already read for that id is not
        // overwritten.
        if (id < 0 || _sounds.count(id) || !isSafePackedPath(file)) {
            engine::log("SoundManager: %s refused at sound %d: id %d or file \"%s\" not allowed", path.c_str(), i, id,
                        file.size() > kMaxPathBytes ? "(too long)" : file.c_str());
            return false;
        }
        _sounds[id] = std::move(file);
    }
    if (!in.atEnd()) {
        engine::log("SoundManager: %s has %zu bytes after its last sound; ignored", path.c_str(), in.remaining());
        return false;
    }
    return true;
}

const std::string& SoundManager::getSoundFileById(int id) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kNone;
    auto it = _sounds.find(id);
    return it == _sounds.end() ? kNone : it->second;
}

// Takes one of the path's starts for the current frame, or answers false when none is left. With a
// limit of 1, the first call in frame 10 raises the count to 1, a second one in frame 10 is
// refused, and frame 11 begins with an empty map. A limit of 0 refuses every start while the limit
// is on.
bool SoundManager::takeFramePlay(const std::string& path) {
    if (!_limitEnabled) return true;
    const unsigned int frame = engine::Director::getInstance()->getTotalFrames();
    if (frame != _countFrame) {
        _playsThisFrame.clear();
        _countFrame = frame;
    }
    int& plays = _playsThisFrame[path];
    if (plays >= _limitPerFrame) return false;
    ++plays;
    return true;
}

int SoundManager::playSound(const std::string& path, bool loop, float volume, int /*profile*/) {
    // The order matters: a request with sounds off or an empty path is refused before
    // takeFramePlay, so it uses up no start.
    if (!_soundCanPlay || path.empty() || !takeFramePlay(path)) return engine::AudioEngine::INVALID_AUDIO_ID;
    return engine::AudioEngine::play2d(path, loop, clampVolume(volume * _soundVolume));
}

int SoundManager::playSoundById(int id, bool loop, float volume) {
    const std::string& file = getSoundFileById(id);
    return file.empty() ? engine::AudioEngine::INVALID_AUDIO_ID : playSound(file, loop, volume);
}

void SoundManager::playMusic(const std::string& path, bool loop, float volume, int /*profile*/) {
    if (path.empty()) return;
    // The request is stored even while music is off, since setMusicCanPlay later computes the
    // volume from it.
    _musicPath = path;
    _musicLoop = loop;
    _musicRequestVolume = volume;
    // The old channel is stopped before _musicId is overwritten; otherwise its id would be lost
    // and stopMusic could no longer reach it.
    stopMusic();
    const float start = _musicCanPlay ? clampVolume(volume * _musicVolume) : 0.f;
    _musicId = engine::AudioEngine::play2d(path, loop, start);
}

void SoundManager::stopMusic() {
    if (_musicId != engine::AudioEngine::INVALID_AUDIO_ID) engine::AudioEngine::stop(_musicId);
    // Reset so that later volume, pause and resume calls skip a channel that is gone.
    _musicId = engine::AudioEngine::INVALID_AUDIO_ID;
}

void SoundManager::preload(const std::string& path) {
    if (!path.empty()) engine::AudioEngine::preload(path);
}

void SoundManager::setMusicCanPlay(bool canPlay) {
    if (canPlay == _musicCanPlay) return;
    _musicCanPlay = canPlay;
    // With no music started there is no channel to change; playMusic reads the switch at the next
    // start.
    if (_musicId == engine::AudioEngine::INVALID_AUDIO_ID) return;
    if (canPlay) {
        engine::AudioEngine::setVolume(_musicId, clampVolume(_musicRequestVolume * _musicVolume));
        engine::AudioEngine::resume(_musicId);
    } else {
        engine::AudioEngine::setVolume(_musicId, 0.f);
        engine::AudioEngine::pause(_musicId);
    }
}

void SoundManager::setMusicVolume(float volume) {
    if (!_musicCanPlay) return;
    _musicVolume = clampVolume(volume);
    if (_musicId != engine::AudioEngine::INVALID_AUDIO_ID)
        engine::AudioEngine::setVolume(_musicId, clampVolume(_musicRequestVolume * _musicVolume));
}

void SoundManager::setMusicPause() {
    if (!_musicCanPlay || _musicId == engine::AudioEngine::INVALID_AUDIO_ID) return;
    engine::AudioEngine::setVolume(_musicId, 0.f);
    engine::AudioEngine::pause(_musicId);
}

void SoundManager::setMusicResume() {
    // While music is switched off a resume does nothing, so it cannot make the music audible
    // against the switch.
    if (!_musicCanPlay || _musicId == engine::AudioEngine::INVALID_AUDIO_ID) return;
    // The volume is computed afresh because setMusicPause set it to 0: a request of 0.5 at a music
    // volume of 0.6 comes back at 0.3.
    engine::AudioEngine::setVolume(_musicId, clampVolume(_musicRequestVolume * _musicVolume));
    engine::AudioEngine::resume(_musicId);
}

void SoundManager::pauseAll() { engine::AudioEngine::pauseAll(); }

void SoundManager::resumeAll() { engine::AudioEngine::resumeAll(); }

} // namespace qc
