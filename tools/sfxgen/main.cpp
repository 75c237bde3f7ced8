// sfxgen: the game's sound effects and music from the recipes of content/sounds.
//   sfxgen --root DIR --out DIR RECIPE...   write <out>/<path under root, .mp3>
//   sfxgen --info FILE.mp3...               decode and print length, peak and loudness
// Every recipe is read before anything is written: on the first error one line
// "sfxgen: FILE:LINE: reason" and exit status 1.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Loudness.h"
#include "Mp3Decoder.h"
#include "RecipeReader.h"
#include "SoundGenerator.h"

namespace {

// A file that cannot be decoded is reported and skipped, so the others are still printed, but the
// exit status stays 1.
int info(const std::vector<std::string>& files) {
    int status = 0;
    for (const std::string& f : files) {
        sfxgen::DecodedSound sound;
        std::string error;
        if (!sfxgen::Mp3Decoder::decodeFile(f, &sound, &error)) {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            status = 1;
            continue;
        }
        std::vector<float> pcm(sound.samples.size());
        // A value of -32768 becomes -1.0, so the peak is printed as a share of full scale.
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = sound.samples[i] / 32768.f;
        // The samples of all channels are in one list, so the length is divided by the channel
        // count: 88200 values in 2 channels at 44100 Hz last 1 second.
        const double seconds = static_cast<double>(pcm.size()) / sound.channels / static_cast<double>(sound.rate);
        std::printf("%s: %ld samples %.3f s, %d Hz, peak %.3f, loudness %.1f dBFS\n", f.c_str(),
                    static_cast<long>(pcm.size() / sound.channels), seconds, static_cast<int>(sound.rate),
                    sfxgen::Loudness::peak(pcm.data(), pcm.size()),
                    sfxgen::Loudness::shortTermDb(pcm.data(), pcm.size(), static_cast<int>(sound.rate)));
    }
    return status;
}

} // namespace

// Exit status 2 means a wrong command line and 1 a file that could not be read, decoded or
// written. Arguments are taken from left to right, so an error before --help is reported first.
int main(int argc, char** argv) {
    std::string root, out;
    std::vector<std::string> files;
    bool infoMode = false;
    const char* const usage = "usage: sfxgen --root DIR --out DIR RECIPE...\n       sfxgen --info FILE.mp3...\n";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        // Must come before the next branch, which steps to the following argument without looking
        // whether there is one.
        if ((a == "--root" || a == "--out") && i + 1 >= argc) {
            std::fprintf(stderr, "sfxgen: %s needs a directory\n%s", a.c_str(), usage);
            return 2;
        }
        if (a == "--root" || a == "--out") {
            (a == "--root" ? root : out) = argv[++i];
        } else if (a == "--info") {
            // Only a flag: the files may stand before or after it, and any --root or --out is then
            // ignored.
            infoMode = true;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "sfxgen: unknown option %s\n", a.c_str());
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (infoMode) return info(files);
    if (root.empty() || out.empty() || files.empty()) {
        std::fprintf(stderr, "sfxgen: %s\n%s",
                     root.empty() ? "no --root DIR given" : out.empty() ? "no --out DIR given" : "no RECIPE given", usage);
        return 2;
    }
    // Reading and writing are separate loops, so a mistake in the last recipe stops the run before
    // the first file is written.
    std::vector<sfxgen::Recipe> recipes;
    std::string error;
    for (const std::string& f : files) {
        sfxgen::Recipe recipe;
        if (!sfxgen::RecipeReader::readFile(f, root, &recipe, &error)) {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            return 1;
        }
        recipes.push_back(recipe);
    }
    // A failure here ends the run too, but the sounds written before it stay in place.
    for (const sfxgen::Recipe& r : recipes) {
        if (!sfxgen::SoundGenerator::writeFile(r, out, &error)) {
            std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("sfxgen: %zu sound%s written\n", recipes.size(), recipes.size() == 1 ? "" : "s");
    return 0;
}
