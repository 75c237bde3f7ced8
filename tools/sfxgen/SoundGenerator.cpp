/*
 * Turns a recipe into an MP3 on disk in three nested stages: writeFile asks mp3 for the encoded
 * bytes, mp3 asks samples for the mix, and samples has Synth render it before setting the
 * loudness. The output directory is not touched until encoding has succeeded, and the target path
 * changes only through the final rename.
 */
#include "SoundGenerator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Loudness.h"
#include "Mp3Encoder.h"
#include "Synth.h"

namespace sfxgen {

std::vector<float> SoundGenerator::samples(const Recipe& recipe) {
    std::vector<float> mix = Synth::render(recipe);
    Loudness::normalize(&mix, kSampleRate, recipe.gainDb);
    return mix;
}

bool SoundGenerator::mp3(const Recipe& recipe, std::vector<unsigned char>* bytes, std::string* error) {
    const int kbps = recipe.kind == Recipe::Kind::Music ? kMusicKbps : kEffectKbps;
    if (!Mp3Encoder::encode(samples(recipe), kbps, bytes, error)) {
        *error = recipe.file + ": " + *error;
        return false;
    }
    return true;
}

bool SoundGenerator::writeFile(const Recipe& recipe, const std::string& outDir, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!mp3(recipe, &bytes, error)) return false;
    const std::filesystem::path path = std::filesystem::path(outDir) / recipe.output;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits beside the target, so the rename stays within one directory and can
    // replace an older file.
    const std::string temp = path.string() + ".tmp";
    {
        // The stream lives in its own block, so it is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            *error = recipe.file + ": cannot write " + temp;
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        *error = recipe.file + ": cannot write " + path.string() + " (" + ec.message() + ")";
        return false;
    }
    return true;
}

} // namespace sfxgen
