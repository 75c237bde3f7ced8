/*
 * Reads the command line into the fields of DesktopOptions and refuses it at the first fault with
 * a message in error. parse() walks the arguments once, with a helper that fetches an option's
 * value and parseUnsigned() for the numbers, and then checks which options may stand together.
 * After a refusal the fields set so far keep their values, so a caller should use them only when
 * parse() answers true.
 */
#include "DesktopOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
bool parseUnsigned(const char* text, unsigned long max, unsigned long* out) {
    // strtoul() would accept a sign and turn "-1" into a huge number, so a leading sign is refused
    // first.
    if (!text || !*text || *text == '-' || *text == '+') return false;
    // Overflow shows up in errno, which strtoul() never resets to zero itself. A stop before the
    // end of the text, as in "12x", is caught by the test on end.
    errno = 0;
    char* end = nullptr;
    unsigned long v = std::strtoul(text, &end, 10);
    if (errno != 0 || !end || *end != '\0' || v > max) return false;
    *out = v;
    return true;
}
} // namespace

const char* DesktopOptions::usage() {
    return "usage: lanternfall-desktop [--resources DIR] [--level N] [--headless] [--record FILE]\n"
           "                           [--replay FILE] [--screenshot FRAME:PATH]... [--frames N]\n"
           "                           [--bench-frames N] [--print-board] [--save DIR]\n"
           "                           [--script FILE [--json]]\n";
}

bool DesktopOptions::parse(int argc, const char* const* argv, std::string* error) {
    // Takes the argument after the option and moves i onto it, so the loop's ++i goes past it.
    // error is written without a check and must not be null.
    auto value = [&](int& i, const char* name) -> const char* {
        if (i + 1 >= argc) {
            *error = std::string(name) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        unsigned long n = 0;
        if (std::strcmp(arg, "--resources") == 0) {
            const char* v = value(i, arg);
            if (!v) return false;
            resources = v;
        } else if (std::strcmp(arg, "--level") == 0) {
            const char* v = value(i, arg);
            if (!v) return false;
            if (!parseUnsigned(v, 100000, &n) || n == 0) {
                *error = "--level wants a level number from 1";
                return false;
            }
            level = static_cast<int>(n);
            // level is 1 by default, so this flag alone tells "--level 1" from no --level.
            levelGiven = true;
        } else if (std::strcmp(arg, "--script") == 0) {
            const char* v = value(i, arg);
            if (!v) return false;
            scriptFile = v;
        } else if (std::strcmp(arg, "--json") == 0) {
            json = true;
        } else if (std::strcmp(arg, "--save") == 0) {
            const char* v = value(i, arg);
            if (!v) return false;
            if (!*v) {
                *error = "--save wants a folder";
                return false;
            }
            saveDir = v;
        } else if (std::strcmp(arg, "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(arg, "--record") == 0) {
            const char* v = value(i, arg);
            if (!v) return false;
            recordFile = v;
        } else if (std::strcmp(arg, "--replay") == 0) {
            const char* v = value(i, arg);
            if (!v) return false;
            replayFile = v;
        } else if (std::strcmp(arg, "--screenshot") == 0) {
            const char* v = value(i, arg);
            if (!v) return false;
            // The first colon divides the value, so the path may hold more of them: "120:a:b.png"
            // is frame 120 and path "a:b.png". With nothing before the colon parseUnsigned() gets
            // an empty text and refuses it.
            const char* colon = std::strchr(v, ':');
            Screenshot shot;
            if (!colon || colon[1] == '\0' || !parseUnsigned(std::string(v, colon).c_str(), kMaxFrames, &n) || n == 0) {
                *error = "--screenshot wants FRAME:PATH with a frame number from 1";
                return false;
            }
            shot.frame = static_cast<unsigned int>(n);
            shot.path = colon + 1;
            screenshots.push_back(shot);
        } else if (std::strcmp(arg, "--frames") == 0 || std::strcmp(arg, "--bench-frames") == 0) {
            const char* v = value(i, arg);
            if (!v) return false;
            // 0 is refused because the fields use it for no limit and no bench.
            if (!parseUnsigned(v, kMaxFrames, &n) || n == 0) {
                *error = std::string(arg) + " wants a frame count from 1";
                return false;
            }
            (std::strcmp(arg, "--frames") == 0 ? frames : benchFrames) = static_cast<unsigned int>(n);
        } else if (std::strcmp(arg, "--print-board") == 0) {
            printBoard = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            help = true;
        } else {
            *error = std::string("unknown option ") + arg;
            return false;
        }
    }
    // These checks wait until all arguments are read, so the order of the options doesn't matter.
    if (!scriptFile.empty() && (!recordFile.empty() || !replayFile.empty())) {
        *error = "--script plays on its own: no --record or --replay with it";
        return false;
    }
    if (json && scriptFile.empty()) {
        *error = "--json goes with --script";
        return false;
    }
    if (!recordFile.empty() && !replayFile.empty()) {
        *error = "--record and --replay do not go together";
        return false;
    }
    return true;
}
