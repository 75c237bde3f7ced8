// qc::SoundManager: sound effects and music through the engine's AudioEngine, with the player's
// two switches, the two volumes and a per-frame limit on how often one file may start.
//
// - Effects play at volume x sound volume, only while sounds are on. With the limit on, a file
//   starts at most `limit` times per frame (a cascade that clears thirty pieces in one frame plays
//   the pop once); the counts start over each frame (the director's frame counter).
// - Music: the last request is remembered. While music is off it still starts, at volume 0, so
//   that switching on later only raises the volume and the music is where it would have been.
// - pauseAll / resumeAll pause and resume every channel (background, full-screen ads).
//
// The sound table "Scene/music.bin" maps sound ids to files (layout below, written by
// tools/datac from content/startup/music.sounds):
//   ReadJInt16 count (0..4096), then per sound: ReadJInt16 id (0..32767, unique),
//   ReadStringUTF8 file (1..255 bytes, relative, no ".." part).
// A bad entry refuses the file from that entry on (the entries before it stay) with one log line.
//
// Depends on: engine (AudioEngine, Director frame counter, logging), qc::InputStream.
#pragma once

#include <map>
#include <string>

namespace qc {

class SoundManager {
public:
    static constexpr int kMaxSounds = 4096;
    static constexpr size_t kMaxPathBytes = 255;

    static SoundManager* getInstance();
    static void destroyInstance(); // test hook

    // Reads the sound table. A missing file logs "LoadFile :%s Failed!" and leaves it empty.
    // True only when the whole file was read.
    bool initWithFile(const std::string& path);
    // The file of a sound id; "" when the table has none.
    const std::string& getSoundFileById(int id) const;
    size_t getSoundCount() const { return _sounds.size(); }

    // The engine's audio id, or -1 when nothing was started. `profile` names the mixer profile
    // on a device; our audio has a single one, so it is accepted and ignored.
    int playSound(const std::string& path, bool loop = false, float volume = 1.f, int profile = 0);
    int playSoundById(int id, bool loop = false, float volume = 1.f);
    void playMusic(const std::string& path, bool loop = true, float volume = 1.f, int profile = 0);
    void stopMusic();
    void preload(const std::string& path);

    void setMusicCanPlay(bool canPlay);
    void setSoundCanPlay(bool canPlay) { _soundCanPlay = canPlay; }
    bool isMusicCanPlay() const { return _musicCanPlay; }
    bool isSoundCanPlay() const { return _soundCanPlay; }

    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }
    void setSoundVolume(float volume) { _soundVolume = volume; }
    float getSoundVolume() const { return _soundVolume; }
    void setMusicPause();
    void setMusicResume();
    void pauseAll();
    void resumeAll();

    // Per-frame limit: how many times one file may start in a frame, and whether that is enforced.
    void setSamePlayLimitPerFrame(int limit) { _limitPerFrame = limit < 0 ? 0 : limit; }
    void setSamePlayLimitEnable(bool enable) { _limitEnabled = enable; }
    int getSamePlayLimitPerFrame() const { return _limitPerFrame; }
    bool isSamePlayLimitEnable() const { return _limitEnabled; }

    // The remembered music request ("" before the first) and its audio id (-1 when none plays).
    const std::string& getMusicPath() const { return _musicPath; }
    int getMusicAudioId() const { return _musicId; }

    SoundManager() = default;

private:
    bool takeFramePlay(const std::string& path);

    std::map<int, std::string> _sounds;
    bool _soundCanPlay = true;
    bool _musicCanPlay = true;
    float _soundVolume = 1.f;  // 0..1, multiplies each effect's own volume
    float _musicVolume = 1.f;  // 0..1, multiplies the music request's volume
    int _limitPerFrame = 1;    // starts of one file per frame while the limit is on
    bool _limitEnabled = false;
    unsigned int _countFrame = 0; // the frame the counts belong to
    std::map<std::string, int> _playsThisFrame;

    std::string _musicPath;
    bool _musicLoop = true;
    float _musicRequestVolume = 1.f;
    int _musicId = -1;
};

} // namespace qc
