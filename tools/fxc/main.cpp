// fxc: compiles the effect sources of content/effects/ into the files the framework reads, and
// prints a compiled file back as canonical source. Usage and formats: README.md.
#include "FxBinary.h"
#include "FxSource.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kUsage = "usage: fxc anim|particle|skeleton -o OUT SOURCE...\n"
                           "       fxc anim|particle|skeleton --dump IN\n";

// Returns 2, which main hands straight back as the exit code, so a wrong command line can be told
// from a source or file that failed, where compile and dump return 1.
int usage(const std::string& problem) {
    std::cerr << "fxc: " << problem << "\n" << kUsage;
    return 2;
}

// Opened in binary mode so the bytes arrive unchanged: dump feeds the same string to a binary
// decoder.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const fxc::Bytes& bytes) {
    // The bytes go to a neighbour of the target first, so a failure to open or write it leaves an
    // existing file at `path` as it was.
    const std::string tmp = path + ".tmp";
    {
        // The stream lives in its own block, so it is closed, and its buffer written out, before
        // the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// T can't be deduced from the arguments, so main names it. The sources are parsed in command-line
// order into one list and encoded once, and the output is touched only after that: a bad line in
// the third source leaves the old output in place.
template <typename T, typename Parse, typename Encode>
int compile(const std::string& outPath, const std::vector<std::string>& sources, Parse parse, Encode encode) {
    std::vector<T> all;
    for (const std::string& src : sources) {
        std::string text;
        if (!readFile(src, text)) {
            std::cerr << src << ": cannot read\n";
            return 1;
        }
        std::string error;
        if (!parse(text, src, all, error)) {
            // Printed without a prefix, since the parser's message already begins with file and
            // line; the encoder's message below knows neither and gets the output path.
            std::cerr << error << "\n";
            return 1;
        }
    }
    fxc::Bytes bytes;
    std::string error;
    if (!encode(all, bytes, error)) {
        std::cerr << outPath << ": " << error << "\n";
        return 1;
    }
    if (!writeFile(outPath, bytes)) {
        std::cerr << outPath << ": cannot write\n";
        return 1;
    }
    return 0;
}

// The way back from compile: decode the whole file, then print. Nothing reaches standard output
// when decoding fails, so redirected output never holds half a listing.
template <typename T, typename Decode, typename Print>
int dump(const std::string& inPath, Decode decode, Print print) {
    std::string text;
    if (!readFile(inPath, text)) {
        std::cerr << inPath << ": cannot read\n";
        return 1;
    }
    fxc::Bytes bytes(text.begin(), text.end());
    std::vector<T> all;
    std::string error;
    if (!decode(bytes, all, error)) {
        std::cerr << inPath << ": " << error << "\n";
        return 1;
    }
    std::cout << print(all);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Looked for in every position and before the argument count, so "fxc --help" exits with 0
    // instead of a usage error.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return 0;
        }
    // Four counts the program name, kind, mode and one file, which is why rest[0] exists in both
    // modes below.
    if (argc < 4) return usage("expected KIND, a mode and files");
    const std::string kind = argv[1], mode = argv[2];
    if (kind != "anim" && kind != "particle" && kind != "skeleton")
        return usage("unknown kind '" + kind + "' (anim, particle or skeleton)");
    std::vector<std::string> rest(argv + 3, argv + argc);
    if (mode == "--dump") {
        if (rest.size() != 1) return usage("--dump takes exactly one IN");
        if (kind == "anim") return dump<qc::AnimationSetData>(rest[0], fxc::decodeAnimations, fxc::printAnimations);
        if (kind == "particle") return dump<qc::ParticleGroupData>(rest[0], fxc::decodeParticles, fxc::printParticles);
        return dump<qc::SkeletonData>(rest[0], fxc::decodeSkeletons, fxc::printSkeletons);
    }
    if (mode != "-o") return usage("unknown mode '" + mode + "' (-o or --dump)");
    if (rest.size() < 2) return usage("-o " + rest[0] + " needs at least one SOURCE");
    const std::string out = rest[0];
    // Once OUT is taken off the front, what remains is the source list in the order given.
    rest.erase(rest.begin());
    if (kind == "anim") return compile<qc::AnimationSetData>(out, rest, fxc::parseAnimations, fxc::encodeAnimations);
    if (kind == "particle") return compile<qc::ParticleGroupData>(out, rest, fxc::parseParticles, fxc::encodeParticles);
    return compile<qc::SkeletonData>(out, rest, fxc::parseSkeletons, fxc::encodeSkeletons);
}
