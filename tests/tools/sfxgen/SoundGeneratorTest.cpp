// Rendering and encoding: the same recipe gives the same bytes, the file decodes to exactly the
// recipe's length at the shared loudness, and a loop's tail rings into its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Loudness.h"
#include "Mp3Decoder.h"
#include "RecipeReader.h"
#include "SoundGenerator.h"
#include "Synth.h"

namespace {

using sfxgen::Recipe;

Recipe read(const std::string& text, const std::string& name) {
    Recipe r;
    std::string error;
    EXPECT_TRUE(sfxgen::RecipeReader::readText(text, name, &r, &error)) << error;
    return r;
}

const char* const kEffect =
    "voice\n  wave square\n  pitch C5\n  slide C6\n  vibrato 6 0.5\n  attack 0.005\n  sustain 0.05\n  decay 0.1\n"
    "  lowpass 3000 800\n  highpass 100\nend\n"
    "voice\n  wave noise\n  pitch 20000\n  delay 0.04\n  attack 0.001\n  decay 0.05\n  volume 0.3\n  seed 4\nend\n"
    "voice\n  wave saw\n  pitch A4\n  arpeggio 0.03 0 4 7\n  attack 0.002\n  decay 0.12\nend\n";

TEST(SoundGeneratorTest, SameRecipeSameBytes) {
    Recipe r = read(kEffect, "e.sfx");
    std::vector<unsigned char> first, second;
    std::string error;
    ASSERT_TRUE(sfxgen::SoundGenerator::mp3(r, &first, &error)) << error;
    // Rendering something else in between must not change the noise of this one.
    srand48(12345);
    Recipe other = read("voice\n  wave noise\n  seed 77\nend\n", "o.sfx");
    std::vector<unsigned char> unrelated;
    ASSERT_TRUE(sfxgen::SoundGenerator::mp3(other, &unrelated, &error)) << error;
    ASSERT_TRUE(sfxgen::SoundGenerator::mp3(r, &second, &error)) << error;
    EXPECT_EQ(first, second);
    ASSERT_GT(first.size(), 3u);
    EXPECT_EQ(first[0], 0xFF) << "no ID3 tag: the file starts with its Info frame";
}

TEST(SoundGeneratorTest, DecodesToTheRecipeLengthAtTheSharedLoudness) {
    Recipe r = read(kEffect, "e.sfx");
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(sfxgen::SoundGenerator::mp3(r, &bytes, &error)) << error;
    sfxgen::DecodedSound sound;
    ASSERT_TRUE(sfxgen::Mp3Decoder::decode(bytes, &sound, &error)) << error;
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.rate, sfxgen::kSampleRate);
    EXPECT_EQ(static_cast<long>(sound.samples.size()), r.sampleCount()) << "gapless: no encoder delay or padding";
    std::vector<float> pcm(sound.samples.begin(), sound.samples.end());
    for (float& s : pcm) s /= 32768.f;
    EXPECT_NEAR(sfxgen::Loudness::shortTermDb(pcm.data(), pcm.size(), sfxgen::kSampleRate), sfxgen::Loudness::kTargetDb, 1.0);
    EXPECT_LT(sfxgen::Loudness::peak(pcm.data(), pcm.size()), 0.9);
}

TEST(SoundGeneratorTest, LoudPeaksAreHeldUnderTheCeiling) {
    // A click: almost all peak and no body. Bringing it to the target loudness would clip it.
    Recipe r = read("voice\n  wave square\n  pitch 50\n  attack 0.001\n  decay 0.005\nend\n"
                    "voice\n  wave sine\n  delay 0.3\n  volume 0.001\n  attack 0.01\n  decay 0.01\nend\n",
                    "click.sfx");
    std::vector<float> samples = sfxgen::SoundGenerator::samples(r);
    EXPECT_LE(sfxgen::Loudness::peak(samples.data(), samples.size()), sfxgen::Loudness::kPeakCeiling + 1e-6);
}

TEST(SoundGeneratorTest, LoopTailsWrapOntoTheStart) {
    const std::string loop =
        "tempo 120\nloop yes\ninstrument pad\n  wave sine\n  attack 0.01\n  decay 0.4\nend\n"
        "part pad\n  r/1 C5/1\nend\n";
    Recipe r = read(loop, "l.score");
    ASSERT_EQ(r.sampleCount(), sfxgen::kSampleRate);  // two beats at 120 a minute
    std::vector<float> mix = sfxgen::Synth::render(r);
    // The note starts half way and is held to the end; its 0.4 s release sounds at the start.
    EXPECT_GT(sfxgen::Loudness::peak(mix.data(), 4000), 0.1);
    EXPECT_EQ(sfxgen::Loudness::peak(mix.data() + 20000, 2000), 0.0) << "silent between release and note";

    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(sfxgen::SoundGenerator::mp3(r, &bytes, &error)) << error;
    sfxgen::DecodedSound sound;
    ASSERT_TRUE(sfxgen::Mp3Decoder::decode(bytes, &sound, &error)) << error;
    ASSERT_EQ(static_cast<long>(sound.samples.size()), r.sampleCount());
    // Played end to end, the join is no bigger a step than the sound takes anywhere else.
    const std::vector<int16_t>& s = sound.samples;
    int largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
}

TEST(SoundGeneratorTest, DecoderRefusesWhatIsNoMp3) {
    sfxgen::DecodedSound sound;
    std::string error;
    std::vector<unsigned char> junk(4000, 0x41);
    EXPECT_FALSE(sfxgen::Mp3Decoder::decode(junk, &sound, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(sfxgen::Mp3Decoder::decode({}, &sound, &error));
}

} // namespace
