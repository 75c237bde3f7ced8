/*
 * Plays sounds by id through SDL_mixer. play finds the file in the chunk or music cache, loading
 * it on first use, starts it and records in _voices which channel and chunk the id was given.
 * Later calls on that id first check that the channel still holds the same chunk, since SDL_mixer
 * hands channels out again. Chunks and music belong to the caches, so playback is halted and
 * voices are dropped before anything they point to is freed.
 */
#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace sdl {

namespace {
constexpr int kChannels = 32;
// Maps 0..1 onto SDL_mixer's 0..128. The finite test comes first because clamp lets a NaN through
// and lround has no usable result for one.
int mixVolume(float v) {
    if (!std::isfinite(v)) v = 1.f;
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logAt(LogLevel::Info, "sound: no audio (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    // Every sound of the game is an MP3: without the decoder the device would open and stay
    // silent with no word, so it is said once here.
    if (!(Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG) & MIX_INIT_MP3))
        logAt(LogLevel::Info, "sound: SDL2_mixer cannot decode MP3 (%s); sounds will be silent", Mix_GetError());
    // On failure the two earlier initialisations are undone in reverse order, so a null result
    // leaves no audio subsystem held.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logAt(LogLevel::Info, "sound: no audio device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another format than the one asked for. The limiter reads the stream
    // as native 16-bit samples, so it is attached only when the actual format is exactly that;
    // otherwise _headroom stays 1 and volumes are not halved.
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && channels > 0) {
        backend->_limiter = std::make_unique<MixLimiter>(rate, channels);
        backend->_headroom = MixLimiter::kHeadroom;
        // SDL_mixer keeps the bare limiter pointer while the backend owns the object, which is why
        // the destructor takes the callback away first.
        Mix_SetPostMix(
            [](void* limiter, Uint8* stream, int bytes) {
                // On the audio thread: touches nothing but the limiter's own state.
                static_cast<MixLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                                           static_cast<size_t>(bytes) / sizeof(int16_t));
            },
            backend->_limiter.get());
    } else {
        logAt(LogLevel::Info, "sound: the device is not 16-bit; the mix is not limited");
    }
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: the audio thread must let go of the limiter before the members are
    // destroyed, channels and music stop before their data is freed, and the data is freed while
    // the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& e : _chunks)
        if (e.second) Mix_FreeChunk(e.second);
    for (auto& e : _music)
        if (e.second) Mix_FreeMusic(e.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& file) {
    auto it = _chunks.find(file);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (!path.empty()) c = Mix_LoadWAV(path.c_str());
    if (!c) logAt(LogLevel::Debug, "sound: %s skipped (%s)", file.c_str(), path.empty() ? "missing" : Mix_GetError());
    // A failed load is stored as null too, so a missing file costs one search and one log line,
    // however often it is played. uncache or uncacheAll forgets it, and the next use tries again.
    _chunks.emplace(file, c);
    return c;
}

// Works as chunk does, but uncache and uncacheAll leave this cache alone; its entries stay until
// the destructor.
Mix_Music* SdlAudioBackend::music(const std::string& file) {
    auto it = _music.find(file);
    if (it != _music.end()) return it->second;
    Mix_Music* m = nullptr;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (!path.empty()) m = Mix_LoadMUS(path.c_str());
    if (!m) logAt(LogLevel::Debug, "music: %s skipped (%s)", file.c_str(), path.empty() ? "missing" : Mix_GetError());
    _music.emplace(file, m);
    return m;
}

// With the limiter attached, full volume gives 1 * 0.5 * 128 = 64, and the limiter's make-up
// doubles the mix again. Without it the same call gives 128.
int SdlAudioBackend::volumeOf(float volume) const {
    if (!std::isfinite(volume)) volume = 1.f;
    return mixVolume(std::clamp(volume, 0.f, 1.f) * _headroom);
}

const SdlAudioBackend::Voice* SdlAudioBackend::live(int id) const {
    auto it = _voices.find(id);
    if (it == _voices.end()) return nullptr;
    const Voice& v = it->second;
    if (v.channel < 0) return id == _musicId && Mix_PlayingMusic() ? &v : nullptr;
    // Mix_GetChunk names the chunk last started on the channel, so an id whose channel has passed
    // to another file fails here. SDL_mixer counts a paused channel as playing, so a paused voice
    // is still live.
    return Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk ? &v : nullptr;
}

// A looping file takes the single music stream, with -1 for endless repeats and channel -1 in its
// voice; anything else takes the first free channel. When the file does not load or start, no
// voice is added for it.
void SdlAudioBackend::play(int id, const std::string& file, bool loop, float volume) {
    if (loop) {
        Mix_Music* m = music(file);
        if (!m) return;
        if (_musicId >= 0) _voices.erase(_musicId);
        if (Mix_PlayMusic(m, -1) != 0) return;
        Mix_VolumeMusic(volumeOf(volume));
        _musicId = id;
        _voices[id] = Voice{-1, nullptr};
        return;
    }
    Mix_Chunk* c = chunk(file);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0) return;  // every channel busy: this one is dropped
    // The channel is known only once the sound has started, and it still carries the volume of
    // whatever it played before, so the volume is set each time.
    Mix_Volume(channel, volumeOf(volume));
    _voices[id] = Voice{channel, c};
    // Forget voices that have finished so the table stays small.
    if (_voices.size() > 4 * kChannels) {
        for (auto it = _voices.begin(); it != _voices.end();) {
            if (!live(it->first)) it = _voices.erase(it);
            else ++it;
        }
    }
}

void SdlAudioBackend::stop(int id) {
    if (const Voice* v = live(id)) {
        if (v->channel < 0) {
            Mix_HaltMusic();
            _musicId = -1;
        } else {
            Mix_HaltChannel(v->channel);
        }
    }
    // Erased even when the voice has already ended. It comes last because v points into this
    // table.
    _voices.erase(id);
}

void SdlAudioBackend::stopAll() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _voices.clear();
    _musicId = -1;
}

void SdlAudioBackend::pause(int id) {
    if (const Voice* v = live(id)) {
        if (v->channel < 0) Mix_PauseMusic();
        else Mix_Pause(v->channel);
    }
}

void SdlAudioBackend::resume(int id) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    if (it->second.channel < 0) {
        if (id == _musicId) Mix_ResumeMusic();
    } else if (Mix_GetChunk(it->second.channel) == it->second.chunk) {
        Mix_Resume(it->second.channel);
    }
}

void SdlAudioBackend::pauseAll() {
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeAll() {
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void SdlAudioBackend::setVolume(int id, float volume) {
    if (const Voice* v = live(id)) {
        if (v->channel < 0) Mix_VolumeMusic(volumeOf(volume));
        else Mix_Volume(v->channel, volumeOf(volume));
    }
}

// A sound effect's looping is fixed when it starts; music always loops. Nothing to change.
void SdlAudioBackend::setLoop(int id, bool loop) {
    (void)id;
    (void)loop;
}

bool SdlAudioBackend::isPlaying(int id) const { return live(id) != nullptr; }

void SdlAudioBackend::preload(const std::string& file) { chunk(file); }

void SdlAudioBackend::uncache(const std::string& file) {
    auto it = _chunks.find(file);
    if (it == _chunks.end()) return;
    if (it->second) {
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        // Voices go before the chunk is freed: live compares chunk pointers, and a later load
        // could receive the same address and make an old id look alive.
        for (auto v = _voices.begin(); v != _voices.end();) {
            if (v->second.chunk == it->second) v = _voices.erase(v);
            else ++v;
        }
        Mix_FreeChunk(it->second);
    }
    _chunks.erase(it);
}

void SdlAudioBackend::uncacheAll() {
    Mix_HaltChannel(-1);
    // The music voice, with channel -1, is kept, as its data lies in the other cache and goes on
    // playing.
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (it->second.channel >= 0) it = _voices.erase(it);
        else ++it;
    }
    for (auto& e : _chunks)
        if (e.second) Mix_FreeChunk(e.second);
    _chunks.clear();
}

} // namespace sdl
} // namespace engine
