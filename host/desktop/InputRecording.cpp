/*
 * Writes and reads a played game as lines of text. InputRecorder writes the header in open(), a
 * line per input in add() and the last line in finish(); InputRecording::load() reads such a file
 * and gives it to parse(), which expects the same order and steps through it as a small state
 * machine. Writer and reader must change together: a new field or another order on one side makes
 * the reader refuse the file.
 */
#include "InputRecording.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "DesktopOptions.h"
#include "engine/base/Log.h"

using engine::sdl::InputEvent;

namespace {
const char* const kMagic = "lanternfall-input 1";

bool wholeInt(const std::string& s, long long min, long long max, long long* out) {
    if (s.empty()) return false;
    // errno is cleared because strtoll() never resets it to zero itself; the test on end refuses
    // trailing text such as "12x".
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < min || v > max) return false;
    *out = v;
    return true;
}

bool wholeFloat(const std::string& s, float* out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // strtof() also reads "nan" and "inf". NaN would pass the size limit, since comparisons with
    // it are false, so isfinite() has to catch it.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v) || std::fabs(v) > InputRecording::kMaxCoordinate) return false;
    *out = v;
    return true;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}
} // namespace

bool InputRecording::parse(const std::string& text, std::string* reason) {
    // Everything is gathered in r and moved into this object only after the end line has been
    // seen, so a refused text leaves the old contents untouched.
    InputRecording r;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Names the line expected next: each header line moves it one step, and EVENTS stays until the
    // end line. Blank lines are skipped in every state.
    enum { MAGIC, SEED, CLOCK, LEVEL, EVENTS, DONE } want = MAGIC;
    auto fail = [&](const std::string& why) {
        *reason = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 256) return fail("too long");
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        long long n = 0;
        switch (want) {
        case MAGIC:
            if (line != kMagic) return fail("not a recording (expected \"" + std::string(kMagic) + "\")");
            want = SEED;
            break;
        case SEED:
            if (w.size() != 2 || w[0] != "seed" || !wholeInt(w[1], 0, 2147483647LL, &n)) return fail("expected seed 0-2147483647");
            r.seed = static_cast<long>(n);
            want = CLOCK;
            break;
        case CLOCK:
            if (w.size() != 2 || w[0] != "clock" || !wholeInt(w[1], 0, kMaxClockMicros, &n)) return fail("expected clock MICROSECONDS up to year 9999");
            r.clockMicros = n;
            want = LEVEL;
            break;
        case LEVEL:
            if (w.size() != 2 || w[0] != "level" || !wholeInt(w[1], 1, 100000, &n)) return fail("expected level N");
            r.level = static_cast<int>(n);
            want = EVENTS;
            break;
        case EVENTS: {
            // The lowest frame the next line may carry. Equal frames are allowed: after an input
            // at 126, another at 126 or "end 126" passes, but 125 is refused.
            unsigned int last = r.events.empty() ? 0 : r.events.back().frame;
            if (w[0] == "end") {
                if (w.size() != 2 || !wholeInt(w[1], last, DesktopOptions::kMaxFrames, &n))
                    return fail("expected end FRAMES, not before the last input");
                r.endFrame = static_cast<unsigned int>(n);
                want = DONE;
                break;
            }
            if (w.size() < 2 || !wholeInt(w[0], last, DesktopOptions::kMaxFrames, &n))
                return fail("expected FRAME KIND ..., frames in order");
            if (r.events.size() >= kMaxEvents) return fail("too many inputs");
            RecordedInput ri;
            // Stored now because n is used again for the touch id below.
            ri.frame = static_cast<unsigned int>(n);
            if (!engine::sdl::inputKindFromName(w[1].c_str(), &ri.event.kind)) return fail("unknown input \"" + w[1] + "\"");
            if (engine::sdl::isTouch(ri.event.kind)) {
                if (w.size() != 5 || !wholeInt(w[2], 0, kMaxTouchId, &n) || !wholeFloat(w[3], &ri.event.location.x) ||
                    !wholeFloat(w[4], &ri.event.location.y))
                    return fail("expected FRAME " + w[1] + " ID X Y");
                ri.event.touchId = static_cast<int>(n);
            } else if (ri.event.kind == InputEvent::Kind::WHEEL) {
                if (w.size() != 5 || !wholeFloat(w[2], &ri.event.wheel) || !wholeFloat(w[3], &ri.event.location.x) ||
                    !wholeFloat(w[4], &ri.event.location.y))
                    return fail("expected FRAME wheel NOTCHES X Y");
            } else if (w.size() != 2) {
                return fail("expected FRAME " + w[1]);
            }
            r.events.push_back(ri);
            break;
        }
        case DONE:
            return fail("text after the end line");
        }
    }
    // The text ran out before an end line. There is no faulty line to point at, so these reasons
    // carry no line number.
    if (want != DONE) {
        *reason = want == EVENTS ? "no end line (the recording was cut off)" : "the header is incomplete";
        return false;
    }
    *this = std::move(r);
    return true;
}

bool InputRecording::load(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        engine::logAt(engine::LogLevel::Error, "replay %s: cannot be opened", path.c_str());
        return false;
    }
    std::string text;
    char buf[65536];
    size_t got;
    const size_t kMaxBytes = 256u * 1024u * 1024u;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, got);
        // Stops at most one buffer past the limit, so an oversized file is not read into memory
        // whole; the test after closing turns it into a refusal.
        if (text.size() > kMaxBytes) break;
    }
    std::fclose(f);
    std::string reason;
    if (text.size() > kMaxBytes) {
        reason = "larger than 256 MB";
    } else if (parse(text, &reason)) {
        return true;
    }
    engine::logAt(engine::LogLevel::Error, "replay %s: refused: %s", path.c_str(), reason.c_str());
    return false;
}

// Closes without an end line when finish() was not called; parse() refuses such a file as cut off.
InputRecorder::~InputRecorder() {
    if (_file) std::fclose(_file);
}

bool InputRecorder::open(const std::string& path, long seed, int64_t clockMicros, int level) {
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        engine::logAt(engine::LogLevel::Error, "record %s: cannot be written", path.c_str());
        return false;
    }
    // The values are written unchecked; a seed, clock or level outside the limits is refused only
    // when parse() reads the file.
    std::fprintf(_file, "%s\nseed %ld\nclock %" PRId64 "\nlevel %d\n", kMagic, seed, clockMicros, level);
    std::fflush(_file);
    return true;
}

// Frames must not go down from call to call, since parse() refuses that. Does nothing before
// open() or after finish().
void InputRecorder::add(unsigned int frame, const InputEvent& event) {
    if (!_file) return;
    if (engine::sdl::isTouch(event.kind))
        std::fprintf(_file, "%u %s %d %.9g %.9g\n", frame, engine::sdl::inputKindName(event.kind), event.touchId,
                     static_cast<double>(event.location.x), static_cast<double>(event.location.y));
    else if (event.kind == InputEvent::Kind::WHEEL)
        std::fprintf(_file, "%u wheel %.9g %.9g %.9g\n", frame, static_cast<double>(event.wheel),
                     static_cast<double>(event.location.x), static_cast<double>(event.location.y));
    else
        std::fprintf(_file, "%u %s\n", frame, engine::sdl::inputKindName(event.kind));
    // Hands the line to the system at once, so it is not lost in the stream's buffer if the
    // process is killed.
    std::fflush(_file);
}

// endFrame must not be below the frame of the last input, or parse() refuses the end line.
void InputRecorder::finish(unsigned int endFrame) {
    if (!_file) return;
    std::fprintf(_file, "end %u\n", endFrame);
    std::fclose(_file);
    // Keeps the destructor from closing the file a second time and makes later add() calls do
    // nothing.
    _file = nullptr;
}
