// The model of a sound recipe: voices of the synthesiser, and for music the score that plays them.
// RecipeReader fills it from text; Synth and ScoreRenderer turn it into samples. Times are
// seconds, pitches hertz, levels linear amplitude (1 = full scale before the final gain).
#pragma once

#include <string>
#include <vector>

namespace sfxgen {

constexpr int kSampleRate = 44100;  // every file: mono, 44.1 kHz

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// One layer of a sound, or one instrument of a score (a score sets pitch and hold per note).
struct Voice {
    Wave wave = Wave::Sine;
    double pitch = 440.0;       // Hz at the start
    double slideTo = 0.0;       // Hz at the end of the voice, 0 = no slide
    double duty = 0.5;          // square only: the high part of a period, 0.05..0.95
    double vibratoRate = 0.0;   // Hz, 0 = none
    double vibratoDepth = 0.0;  // semitones either way
    std::vector<double> arpeggio;  // semitone offsets stepped through in turn, empty = none
    double arpeggioStep = 0.0;     // seconds per arpeggio step
    double attack = 0.005;      // rise from silence to the voice's volume
    double sustain = 0.0;       // held at full volume
    double decay = 0.1;         // fall back to silence (the last sample is silent)
    double volume = 1.0;        // relative level of this layer in the mix
    double lowpass = 0.0;       // cut-off Hz at the start, 0 = open
    double lowpassEnd = 0.0;    // cut-off Hz at the end, 0 = same as the start
    double highpass = 0.0;      // cut-off Hz, 0 = open
    double delay = 0.0;         // start after the beginning of the sound
    unsigned seed = 1;          // noise only: the same seed gives the same noise
    int line = 0;               // where the voice begins in its recipe, for messages

    double length() const { return attack + sustain + decay; }
};

// A note of a score: a start and a held length in beats, one or more pitches (a chord).
struct Note {
    double beat = 0.0;
    double beats = 1.0;
    std::vector<double> pitches;  // Hz; empty = rest
};

// A line of notes for one instrument.
struct Part {
    std::string instrument;
    double volume = 1.0;
    std::vector<Note> notes;
    double beats = 0.0;  // total written length
    int line = 0;
};

struct Recipe {
    enum class Kind { Effect, Music };
    Kind kind = Kind::Effect;
    std::string file;     // the recipe's path, for messages
    std::string output;   // the game's name of the sound, e.g. "sounds/sound_luodi.mp3"
    double gainDb = 0.0;  // level relative to the shared loudness, usually 0
    // Effect
    std::vector<Voice> voices;
    // Music
    double tempo = 120.0;  // beats per minute
    bool loop = false;     // looping tracks wrap their tails onto their start
    std::vector<std::pair<std::string, Voice>> instruments;
    std::vector<Part> parts;

    // The length of the sound in seconds: for an effect the end of its last voice; for a loop
    // exactly the written beats; for a sting the written beats plus the longest release.
    double length() const;
    // The same in samples at kSampleRate, as the decoded file must have.
    long sampleCount() const;
    const Voice* instrument(const std::string& name) const;
};

} // namespace sfxgen
