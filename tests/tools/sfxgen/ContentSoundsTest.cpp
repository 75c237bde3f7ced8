// The built sounds as the game asks for them: every sound path that the data tables and the game
// code name exists in the built content and is a real MP3 of its recipe's length, audible, never
// at full scale, at the shared loudness; the music loops join without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Loudness.h"
#include "Mp3Decoder.h"
#include "RecipeReader.h"
#include "SoundGenerator.h"
#include "quillCore/EditorDataManager.h"

namespace fs = std::filesystem;

namespace {

const std::string kResources = LANTERNFALL_RESOURCES;
const std::string kSourceDir = LANTERNFALL_SOURCE_DIR;
const std::string kSoundRoot = kSourceDir + "/content/sounds";

// Numbered families the code formats with "%d", and the numbers it can ask for. A new family
// in the code fails the test until its numbers are written here.
struct Family {
    const char* pattern;
    int first, last;
};
const Family kFamilies[] = {
    {"sounds/sound_gems_fall%d.mp3", 1, 5},  // Math::random(1, 6) per landing
    {"sounds/sound_gems_die_%d.mp3", 1, 7},  // the cascade count, capped at 7
};

bool isSoundPath(const std::string& s) {
    static const std::regex path("^(sounds|music)/[A-Za-z0-9_%]+\\.mp3$");
    return std::regex_match(s, path);
}

// Every text cell of every table of the built gamedata.bin that names a sound.
std::set<std::string> tableSounds() {
    std::ifstream in(kResources + "/gamedata.bin", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    qc::EditorDataManager tables;
    EXPECT_TRUE(tables.initGameDataWithBytes(bytes, "gamedata.bin"));
    std::set<std::string> names;
    for (int t = 0; t < tables.getTableCount(); ++t)
        for (int c = 0; c < tables.getColumnCount(t); ++c) {
            if (tables.getColumnKind(t, c) != 0) continue;  // text columns only
            for (int r = 0; r < tables.getDataCountByType(t); ++r) {
                const std::string& s = tables.getString(t, r, c);
                if (s.size() > 4 && s.compare(s.size() - 4, 4, ".mp3") == 0) names.insert(s);
            }
        }
    return names;
}

// Every quoted sound path in the game's sources, numbered families expanded.
std::set<std::string> codeSounds() {
    std::set<std::string> names;
    static const std::regex literal("\"((sounds|music)/[^\"]*\\.mp3)\"");
    for (const char* dir : {"Classes", "host"}) {
        if (!fs::exists(kSourceDir + "/" + dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir + "/" + dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                const std::string name = (*m)[1];
                if (name.find('%') == std::string::npos) {
                    names.insert(name);
                    continue;
                }
                const Family* family = nullptr;
                for (const Family& f : kFamilies)
                    if (name == f.pattern) family = &f;
                if (!family) {
                    ADD_FAILURE() << entry.path() << " formats " << name << ": add its numbers to kFamilies";
                    continue;
                }
                for (int n = family->first; n <= family->last; ++n) {
                    char buf[128];
                    std::snprintf(buf, sizeof buf, family->pattern, n);
                    names.insert(buf);
                }
            }
        }
    }
    return names;
}

std::vector<sfxgen::Recipe> recipes() {
    std::vector<sfxgen::Recipe> all;
    for (const auto& entry : fs::recursive_directory_iterator(kSoundRoot)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".sfx" && ext != ".score")) continue;
        sfxgen::Recipe r;
        std::string error;
        EXPECT_TRUE(sfxgen::RecipeReader::readFile(entry.path().string(), kSoundRoot, &r, &error)) << error;
        all.push_back(r);
    }
    std::sort(all.begin(), all.end(), [](const sfxgen::Recipe& a, const sfxgen::Recipe& b) { return a.output < b.output; });
    return all;
}

TEST(ContentSoundsTest, EverySoundTheGameNamesIsBuilt) {
    const std::set<std::string> tables = tableSounds();
    const std::set<std::string> code = codeSounds();
    // The lists are found, not assumed: a broken scan would pass the rest of the test vacuously.
    EXPECT_TRUE(tables.count("music/sound_battle.mp3")) << "the general table's level music";
    EXPECT_TRUE(tables.count("sounds/sound_combo_5.mp3"));
    EXPECT_TRUE(code.count("sounds/sound_gems_fall5.mp3"));
    EXPECT_TRUE(code.count("music/SOUND_BLOCK_MOVE.mp3"));
    std::set<std::string> built;
    for (const sfxgen::Recipe& r : recipes()) built.insert(r.output);
    for (const std::set<std::string>* names : {&tables, &code})
        for (const std::string& name : *names) {
            EXPECT_TRUE(isSoundPath(name)) << name;
            EXPECT_TRUE(built.count(name)) << name << " has no recipe in content/sounds";
            EXPECT_TRUE(fs::is_regular_file(kResources + "/" + name)) << name << " is not in the built content";
        }
}

struct Heard {
    std::vector<float> pcm;  // mono, full scale = 1
    double peak = 0.0, loudnessDb = 0.0;
};

TEST(ContentSoundsTest, EveryRecipeDecodesToItsLengthAudibleAndUnclipped) {
    const std::vector<sfxgen::Recipe> all = recipes();
    ASSERT_GE(all.size(), 50u);
    for (const sfxgen::Recipe& r : all) {
        SCOPED_TRACE(r.output);
        sfxgen::DecodedSound sound;
        std::string error;
        ASSERT_TRUE(sfxgen::Mp3Decoder::decodeFile(kResources + "/" + r.output, &sound, &error)) << error;
        ASSERT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.rate, sfxgen::kSampleRate);
        EXPECT_EQ(static_cast<long>(sound.samples.size()), r.sampleCount());
        Heard h;
        for (int16_t s : sound.samples) h.pcm.push_back(s / 32768.f);
        h.peak = sfxgen::Loudness::peak(h.pcm.data(), h.pcm.size());
        h.loudnessDb = sfxgen::Loudness::shortTermDb(h.pcm.data(), h.pcm.size(), sfxgen::kSampleRate);
        EXPECT_LT(h.peak, 0.9) << "no sample near full scale";
        EXPECT_GT(h.peak, 0.02) << "audible";
        // Loudness matched: every sound within 1.5 dB of where its recipe asks to be.
        EXPECT_NEAR(h.loudnessDb, sfxgen::Loudness::kTargetDb + r.gainDb, 1.5);
        if (r.kind == sfxgen::Recipe::Kind::Music && r.loop) {
            // The last sample runs into the first as smoothly as the music moves anywhere.
            std::vector<int> steps;
            for (size_t i = 1; i < sound.samples.size(); ++i) steps.push_back(std::abs(sound.samples[i] - sound.samples[i - 1]));
            std::sort(steps.begin(), steps.end());
            const int p99 = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(sound.samples.front() - sound.samples.back()), p99);
        }
    }
}

TEST(ContentSoundsTest, TheBuildWroteWhatTheRecipeMakes) {
    // Same recipe, same bytes: the built effects are exactly what rendering them again gives
    // (the long music is left out to keep the sanitizer run short).
    for (const sfxgen::Recipe& r : recipes()) {
        if (r.kind != sfxgen::Recipe::Kind::Effect) continue;
        std::ifstream in(kResources + "/" + r.output, std::ios::binary);
        const std::vector<unsigned char> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<unsigned char> again;
        std::string error;
        ASSERT_TRUE(sfxgen::SoundGenerator::mp3(r, &again, &error)) << error;
        EXPECT_TRUE(built == again) << r.output;
    }
}

TEST(ContentSoundsTest, CascadeFamiliesRiseInPitch) {
    // Zero crossings per second of the body of each sound: a step up the family is a step up in
    // pitch, so a growing cascade is heard climbing.
    auto crossings = [](const std::string& name) {
        sfxgen::DecodedSound sound;
        std::string error;
        EXPECT_TRUE(sfxgen::Mp3Decoder::decodeFile(kResources + "/" + name, &sound, &error)) << error;
        const size_t from = 2000, to = std::min<size_t>(sound.samples.size(), 4000);
        int n = 0;
        for (size_t i = from + 1; i < to; ++i) n += (sound.samples[i - 1] < 0) != (sound.samples[i] < 0);
        return n;
    };
    int last = 0;
    for (int i = 1; i <= 7; ++i) {
        const int now = crossings("sounds/sound_gems_die_" + std::to_string(i) + ".mp3");
        EXPECT_GT(now, last) << "sound_gems_die_" << i;
        last = now;
    }
}

} // namespace
