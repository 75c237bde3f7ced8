// The recipe reader: what a recipe means, and that every kind of mistake is refused with the
// recipe's file and the line of the mistake.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RecipeReader.h"

namespace {

using sfxgen::Recipe;
using sfxgen::RecipeReader;

TEST(RecipeReaderTest, PitchNamesAreScientificNotation) {
    // The notes follow equal temperament from A4 = 440 Hz: C4 lies nine semitones below, 440 *
    // 2^(-9/12) = 261.6256. The octave number changes at C, not at A, and a bare number is taken
    // as hertz.
    struct Case {
        const char* word;
        double hz;
    } cases[] = {{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"C#5", 554.3653}, {"Bb3", 233.0819}, {"1000", 1000.0}};
    for (const Case& c : cases) {
        double hz = 0;
        ASSERT_TRUE(RecipeReader::parsePitch(c.word, &hz)) << c.word;
        EXPECT_NEAR(hz, c.hz, 0.001) << c.word;
    }
    // The octave is required and is a single digit, so "C#" and "C44" fail. "r" is a rest in a
    // score but no pitch, and nothing may follow a complete name.
    for (const char* bad : {"", "H4", "C", "C44", "C#", "-5", "A4x", "r"}) {
        double hz = 0;
        EXPECT_FALSE(RecipeReader::parsePitch(bad, &hz)) << bad;
    }
}

// The first voice ends at 0.01 + 0.1 + 0.2 = 0.31 s. The second starts at 0.5 and, with no sustain
// given, ends at 0.5 + 0.001 + 0.05 = 0.551 s, which is the length of the effect.
TEST(RecipeReaderTest, EffectLengthIsTheEndOfItsLastVoice) {
    const std::string text =
        "# two layers\n"
        "gain -2\n"
        "voice\n  wave square   # a comment after a value\n  duty 0.3\n  pitch F#5\n  slide 440\n"
        "  attack 0.01\n  sustain 0.1\n  decay 0.2\nend\n"
        "voice\n  wave noise\n  delay 0.5\n  attack 0.001\n  decay 0.05\n  seed 9\n  lowpass 2000 500\nend\n";
    Recipe r;
    std::string error;
    // The ending of the name selects the kind of recipe, .sfx for an effect and .score for music,
    // and the name also opens the error messages.
    ASSERT_TRUE(RecipeReader::readText(text, "a.sfx", &r, &error)) << error;
    ASSERT_EQ(r.voices.size(), 2u);
    EXPECT_EQ(r.kind, Recipe::Kind::Effect);
    EXPECT_DOUBLE_EQ(r.gainDb, -2.0);
    EXPECT_EQ(r.voices[0].wave, sfxgen::Wave::Square);
    // F#5 is nine semitones above A4: 440 * 2^(9/12) = 739.989.
    EXPECT_NEAR(r.voices[0].pitch, 739.989, 0.001);
    EXPECT_DOUBLE_EQ(r.voices[0].slideTo, 440.0);
    EXPECT_EQ(r.voices[1].seed, 9u);
    EXPECT_DOUBLE_EQ(r.voices[1].lowpassEnd, 500.0);
    EXPECT_NEAR(r.length(), 0.551, 1e-9);
    EXPECT_EQ(r.sampleCount(), std::lround(0.551 * sfxgen::kSampleRate));
}

// A note without a slash lasts one beat. The first part runs 1 + 0.5 + 0.5 + 2 = 4 beats to its
// bar line and 4 more to the next, and the second part must also fill 8 beats because parts of a
// loop have to be equally long.
const char* const kScore =
    "tempo 120\n"
    "bar 4\n"
    "loop yes\n"
    "instrument bell\n  wave triangle\n  attack 0.01\n  decay 0.5\nend\n"
    "part bell\n  C5 E5+G5/0.5 r/0.5 G5/2 |\n  A4/4 |\nend\n"
    "part bell volume 0.5\n  C3/8\nend\n";

TEST(RecipeReaderTest, ScoreNotesChordsRestsAndLength) {
    Recipe r;
    std::string error;
    ASSERT_TRUE(RecipeReader::readText(kScore, "m.score", &r, &error)) << error;
    EXPECT_EQ(r.kind, Recipe::Kind::Music);
    ASSERT_EQ(r.parts.size(), 2u);
    const sfxgen::Part& p = r.parts[0];
    // The rest counts as a note and the chord as one; bar lines add nothing.
    ASSERT_EQ(p.notes.size(), 5u);
    EXPECT_EQ(p.notes[1].pitches.size(), 2u);  // E5+G5
    EXPECT_DOUBLE_EQ(p.notes[1].beat, 1.0);
    EXPECT_TRUE(p.notes[2].pitches.empty());   // rest
    // A4 starts where the first bar ends, after 1 + 0.5 + 0.5 + 2 beats.
    EXPECT_DOUBLE_EQ(p.notes[4].beat, 4.0);
    EXPECT_DOUBLE_EQ(p.beats, 8.0);
    EXPECT_DOUBLE_EQ(r.parts[1].volume, 0.5);
    // A loop is exactly its written beats: 8 beats at 120 a minute.
    EXPECT_DOUBLE_EQ(r.length(), 4.0);

    // The same notes as a sting also let the last release ring out.
    std::string sting = kScore;
    sting.replace(sting.find("loop yes"), 8, "loop no");
    ASSERT_TRUE(RecipeReader::readText(sting, "m.score", &r, &error)) << error;
    // The 4 s of written beats plus the 0.5 s decay of the bell.
    EXPECT_DOUBLE_EQ(r.length(), 4.5);
}

// A bad word is reported on its own line, and a block without its end on the line that opens it,
// blank lines counted. A fault of the score as a whole, such as a missing tempo or no sounding
// note, is reported on the last line. Some limits need adding up: sustain 9 and decay 2 pass 10 s,
// two notes of 64 beats at tempo 20 last 384 s, and the second bar line comes after 4 + 3 = 7
// beats where 8 are due.
TEST(RecipeReaderTest, MistakesAreRefusedWithFileAndLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* where;   // the expected "file:line:" start
        const char* reason;  // a part of the reason
    } cases[] = {
        {"a.sfx", "voice\n  wave sine\n  wave buzz\nend\n", "a.sfx:3:", "unknown wave"},
        {"a.sfx", "voice\n  pitch 10\nend\n", "a.sfx:2:", "outside 20..20000"},
        {"a.sfx", "voice\n  pitch Q4\nend\n", "a.sfx:2:", "not a pitch"},
        {"a.sfx", "voice\n  decay 0\nend\n", "a.sfx:2:", "outside"},
        {"a.sfx", "voice\n  attack 1x\nend\n", "a.sfx:2:", "not a number"},
        {"a.sfx", "voice\n  attack\nend\n", "a.sfx:2:", "takes 1 value"},
        {"a.sfx", "\n\nvoice\n  wave sine\n", "a.sfx:3:", "has no end"},
        {"a.sfx", "voice\n  lowpass 1000\n  reverb 3\nend\n", "a.sfx:3:", "unknown statement"},
        {"a.sfx", "# nothing\n", "a.sfx:1:", "no voice"},
        {"a.sfx", "voice\n  sustain 9\n  decay 2\nend\n", "a.sfx:1:", "after 10 s"},
        {"a.sfx", "voice\n  arpeggio 0.05\nend\n", "a.sfx:2:", "offsets"},
        {"a.sfx", "gain 20\nvoice\nend\n", "a.sfx:1:", "outside"},
        {"m.score", "loop yes\ninstrument a\nend\npart a\n C4\nend\n", "m.score:6:", "no tempo"},
        {"m.score", "tempo 100\npart a\n C4\nend\n", "m.score:2:", "no instrument \"a\""},
        {"m.score", "tempo 100\ninstrument a\n  pitch C4\nend\n", "m.score:3:", "belongs to the notes"},
        {"m.score", "tempo 100\ninstrument a\nend\npart a\n C4 D4/x\nend\n", "m.score:5:", "bad length"},
        {"m.score", "tempo 100\ninstrument a\nend\npart a\n C4 H4\nend\n", "m.score:5:", "\"H4\" is not a pitch"},
        {"m.score", "tempo 100\nbar 4\ninstrument a\nend\npart a\n C4 C4 C4 C4 |\n C4 C4 C4 |\nend\n", "m.score:7:",
         "bar line after 7 beats"},
        {"m.score", "tempo 100\nloop yes\ninstrument a\nend\npart a\n C4/4\nend\npart a\n C4/3\nend\n", "m.score:8:",
         "as long as the first"},
        {"m.score", "tempo 100\ninstrument a\nend\npart a\n r/4\nend\n", "m.score:6:", "no note sounds"},
        {"m.score", "tempo 100\ninstrument a\nend\ninstrument a\nend\n", "m.score:4:", "twice"},
        {"m.score", "tempo 20\ninstrument a\nend\npart a\n C4/64 C4/64\nend\n", "m.score:6:", "more than 120 s"},
        {"m.wav", "voice\nend\n", "m.wav:1:", ".sfx or a .score"},
    };
    for (const Case& c : cases) {
        Recipe r;
        std::string error;
        EXPECT_FALSE(RecipeReader::readText(c.text, c.name, &r, &error)) << c.text;
        // rfind with position 0 can match only at the start, so the message must begin with the
        // file and line, not merely contain them.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << "got: " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error;
    }
}

} // namespace
