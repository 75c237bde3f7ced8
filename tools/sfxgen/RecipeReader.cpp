// The recipe grammar: one statement per line, "#" starts a comment, blocks close with "end".
// Limits are checked here so that the synthesiser can trust every value it is given.
#include "RecipeReader.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace sfxgen {

namespace {

// The error texts in effect, music and readFile spell these limits out as 10 s, 120 s and 1 MB, so
// a changed limit needs its text changed too.
constexpr double kMaxEffectSeconds = 10.0;
constexpr double kMaxMusicSeconds = 120.0;
constexpr size_t kMaxRecipeBytes = 1 << 20;

struct Line {
    int number = 0;
    std::vector<std::string> words;
};

// Blank and comment-only lines are dropped but still counted, so the numbers match the file. A
// line that is kept has at least one word, which is why the parser reads words[0] without a test.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // A comment starts at a "#" that begins a word: "F#5" is a note, not a comment.
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                raw.erase(i);
                break;
            }
        }
        Line line;
        line.number = number;
        std::istringstream words(raw);
        std::string w;
        while (words >> w) line.words.push_back(w);
        if (!line.words.empty()) lines.push_back(line);
    }
    return lines;
}

// The whole word must be used up, so "12x" fails, and the finite test turns away "inf" and "nan",
// which strtod accepts. The value is written on success only.
bool number(const std::string& word, double* value) {
    if (word.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// Fills the recipe it is given while it walks the lines, so a failure can leave that recipe half
// filled; readText therefore hands it a local one. A helper that fails has already set the error
// through fail, and its caller just passes the false up, which keeps the first problem as the one
// reported.
class Parser {
public:
    Parser(const std::string& name, Recipe* recipe, std::string* error) : _name(name), _recipe(recipe), _error(error) {}

    bool fail(int line, const std::string& reason) {
        *_error = _name + ":" + std::to_string(line) + ": " + reason;
        return false;
    }

    // A value within [lo, hi] from word INDEX of the line.
    bool value(const Line& l, size_t index, double lo, double hi, double* out) {
        if (index >= l.words.size()) return fail(l.number, l.words[0] + " needs a value");
        double v = 0;
        if (!number(l.words[index], &v)) return fail(l.number, "\"" + l.words[index] + "\" is not a number");
        if (v < lo || v > hi) {
            std::ostringstream s;
            s << l.words[0] << " " << l.words[index] << " is outside " << lo << ".." << hi;
            return fail(l.number, s.str());
        }
        *out = v;
        return true;
    }

    bool pitch(const Line& l, size_t index, double* out) {
        if (index >= l.words.size()) return fail(l.number, l.words[0] + " needs a pitch");
        double hz = 0;
        if (!RecipeReader::parsePitch(l.words[index], &hz)) return fail(l.number, "\"" + l.words[index] + "\" is not a pitch");
        // The notes of a part keep to the same range. A0 at 27.5 Hz passes, while C0 at about 16.4
        // Hz is refused.
        if (hz < 20.0 || hz > 20000.0) return fail(l.number, "pitch " + l.words[index] + " is outside 20..20000 Hz");
        *out = hz;
        return true;
    }

    // N includes the keyword itself: count(l, 3) asks for two values after it.
    bool count(const Line& l, size_t n) {
        if (l.words.size() != n)
            return fail(l.number, l.words[0] + " takes " + std::to_string(n - 1) + " value" + (n == 2 ? "" : "s"));
        return true;
    }

    // A voice statement; instruments leave pitch to their notes.
    bool voiceLine(const Line& l, Voice* v, bool instrument) {
        const std::string& key = l.words[0];
        if (key == "wave") {
            if (!count(l, 2)) return false;
            const std::string& w = l.words[1];
            if (w == "square") v->wave = Wave::Square;
            else if (w == "saw") v->wave = Wave::Saw;
            else if (w == "triangle") v->wave = Wave::Triangle;
            else if (w == "sine") v->wave = Wave::Sine;
            else if (w == "noise") v->wave = Wave::Noise;
            else return fail(l.number, "unknown wave \"" + w + "\" (square, saw, triangle, sine, noise)");
            return true;
        }
        if ((key == "pitch" || key == "slide") && instrument)
            return fail(l.number, key + " belongs to the notes, not to an instrument");
        if (key == "pitch") return count(l, 2) && pitch(l, 1, &v->pitch);
        if (key == "slide") return count(l, 2) && pitch(l, 1, &v->slideTo);
        if (key == "duty") return count(l, 2) && value(l, 1, 0.05, 0.95, &v->duty);
        if (key == "vibrato")
            return count(l, 3) && value(l, 1, 0.0, 50.0, &v->vibratoRate) && value(l, 2, 0.0, 12.0, &v->vibratoDepth);
        if (key == "arpeggio") {
            // The keyword and the step time take two words, so 3 to 18 words leave 1 to 16
            // offsets.
            if (l.words.size() < 3 || l.words.size() > 18) return fail(l.number, "arpeggio takes a step time and 1 to 16 offsets");
            if (!value(l, 1, 0.005, 2.0, &v->arpeggioStep)) return false;
            // A second arpeggio line replaces the first instead of adding to it.
            v->arpeggio.clear();
            for (size_t i = 2; i < l.words.size(); ++i) {
                double semis = 0;
                if (!value(l, i, -48.0, 48.0, &semis)) return false;
                v->arpeggio.push_back(semis);
            }
            return true;
        }
        // A voice must start and end at silence, so attack and decay are never zero.
        if (key == "attack") return count(l, 2) && value(l, 1, 0.001, 10.0, &v->attack);
        if (key == "sustain") return count(l, 2) && value(l, 1, 0.0, 10.0, &v->sustain);
        if (key == "decay") return count(l, 2) && value(l, 1, 0.005, 10.0, &v->decay);
        if (key == "volume") return count(l, 2) && value(l, 1, 0.0, 4.0, &v->volume);
        if (key == "lowpass") {
            if (l.words.size() != 2 && l.words.size() != 3) return fail(l.number, "lowpass takes a cut-off and an optional end cut-off");
            // Without this reset, a lowpass line with one cut-off would keep the end cut-off of an
            // earlier line. Zero is below the accepted 20 Hz, so it cannot be confused with a
            // value from the recipe.
            v->lowpassEnd = 0.0;
            return value(l, 1, 20.0, 20000.0, &v->lowpass) && (l.words.size() == 2 || value(l, 2, 20.0, 20000.0, &v->lowpassEnd));
        }
        if (key == "highpass") return count(l, 2) && value(l, 1, 20.0, 20000.0, &v->highpass);
        if (key == "delay") return count(l, 2) && value(l, 1, 0.0, 10.0, &v->delay);
        if (key == "seed") {
            double s = 0;
            if (!count(l, 2) || !value(l, 1, 1.0, 1e9, &s)) return false;
            // A double holds every whole number up to 1e9 exactly and a 32-bit unsigned has room
            // for it, so the cast below loses nothing.
            if (s != std::floor(s)) return fail(l.number, "seed is a whole number");
            v->seed = static_cast<unsigned>(s);
            return true;
        }
        return fail(l.number, "unknown statement \"" + key + "\" in a " + (instrument ? "instrument" : "voice"));
    }

    // Lines from I (after the opening one) to the matching "end"; I is left on the "end".
    bool block(const std::vector<Line>& lines, size_t* i, Voice* v, bool instrument) {
        const int opening = lines[*i].number;
        // The voice keeps its opening line because some checks run after the block is read, when
        // the index already stands on the "end".
        v->line = opening;
        for (++*i; *i < lines.size(); ++*i) {
            const Line& l = lines[*i];
            if (l.words[0] == "end") {
                if (l.words.size() != 1) return fail(l.number, "end takes nothing");
                return true;
            }
            if (!voiceLine(l, v, instrument)) return false;
        }
        return fail(opening, std::string(instrument ? "instrument" : "voice") + " has no end");
    }

    bool effect(const std::vector<Line>& lines) {
        _recipe->kind = Recipe::Kind::Effect;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            const std::string& key = l.words[0];
            if (key == "gain") {
                if (!count(l, 2) || !value(l, 1, -24.0, 6.0, &_recipe->gainDb)) return false;
            } else if (key == "voice") {
                if (!count(l, 1)) return false;
                if (_recipe->voices.size() >= 16) return fail(l.number, "more than 16 voices");
                Voice v;
                // The index comes back on the "end" line, and the loop's own increment steps past
                // it.
                if (!block(lines, &i, &v, false)) return false;
                // This has to wait for the end of the block, since any line in it may still change
                // the delay or the timing. A delay of 4 s before a voice of 7 s ends at 11 s and
                // is refused.
                if (v.delay + v.length() > kMaxEffectSeconds) return fail(v.line, "the voice ends after 10 s");
                _recipe->voices.push_back(v);
            } else {
                return fail(l.number, "unknown statement \"" + key + "\" (gain, voice)");
            }
        }
        if (_recipe->voices.empty()) return fail(lines.empty() ? 1 : lines.back().number, "no voice");
        return true;
    }

    // "C5", "C5+E5/2", "r/0.5": pitches joined by "+", an optional length in beats (default 1).
    bool note(const Line& l, const std::string& token, Note* n) {
        std::string pitches = token, beats;
        size_t slash = token.find('/');
        // For "C5+E5/2" the slash is at index 5, which leaves "C5+E5" as the pitches and "2" as
        // the beats.
        if (slash != std::string::npos) {
            pitches = token.substr(0, slash);
            beats = token.substr(slash + 1);
        }
        n->beats = 1.0;
        if (slash != std::string::npos) {
            if (!number(beats, &n->beats) || n->beats <= 0.0 || n->beats > 64.0)
                return fail(l.number, "note \"" + token + "\" has a bad length (beats above 0, at most 64)");
        }
        n->pitches.clear();
        // A rest is a note with a length and no pitches. Recipe::length and the "no note sounds"
        // check both know it by the empty list.
        if (pitches == "r") return true;
        size_t start = 0;
        // The comparison includes the end of the string so that a trailing "+" is caught: in "C5+"
        // the second round starts at 3, the size, and the empty word it cuts is refused as a
        // pitch.
        while (start <= pitches.size()) {
            size_t plus = pitches.find('+', start);
            std::string one = pitches.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            double hz = 0;
            if (!RecipeReader::parsePitch(one, &hz) || hz < 20.0 || hz > 20000.0)
                return fail(l.number, "note \"" + token + "\": \"" + one + "\" is not a pitch");
            n->pitches.push_back(hz);
            if (n->pitches.size() > 8) return fail(l.number, "note \"" + token + "\" has more than 8 pitches");
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        return true;
    }

    // Reads one part, whose notes follow each other without gaps: p.beats is the length so far and
    // also the start of the next note. "C5 r/0.5 E5" puts E5 at beat 1.5 and makes the part 2.5
    // beats long. The part joins the recipe only at its "end".
    bool part(const std::vector<Line>& lines, size_t* i, double barBeats) {
        const Line& head = lines[*i];
        Part p;
        p.line = head.number;
        if (head.words.size() != 2 && !(head.words.size() == 4 && head.words[2] == "volume"))
            return fail(head.number, "part takes an instrument name and an optional \"volume V\"");
        p.instrument = head.words[1];
        // The lookup is made at once, so an instrument has to be declared before the first part
        // that uses it.
        if (!_recipe->instrument(p.instrument)) return fail(head.number, "no instrument \"" + p.instrument + "\" above");
        if (head.words.size() == 4 && !value(head, 3, 0.0, 4.0, &p.volume)) return false;
        for (++*i; *i < lines.size(); ++*i) {
            const Line& l = lines[*i];
            if (l.words[0] == "end") {
                if (l.words.size() != 1) return fail(l.number, "end takes nothing");
                _recipe->parts.push_back(p);
                return true;
            }
            for (const std::string& token : l.words) {
                if (token == "|") {
                    // A bar line checks the count so far: a missing beat is found where it is.
                    if (barBeats > 0.0) {
                        double bars = p.beats / barBeats;
                        // With 4-beat bars, a bar line after 7.5 beats gives 1.875 bars and is
                        // refused. The tolerance is for lengths that decimals cannot hit exactly:
                        // three notes of 0.333333 beats fall short by 0.000001 beats, a quarter of
                        // a millionth of such a bar.
                        if (std::fabs(bars - std::round(bars)) > 1e-6) {
                            std::ostringstream s;
                            s << "bar line after " << p.beats << " beats, not a whole number of " << barBeats << "-beat bars";
                            return fail(l.number, s.str());
                        }
                    }
                    continue;
                }
                Note n;
                if (!note(l, token, &n)) return false;
                // The start must be taken before the length is added, or the note would begin
                // where it ends.
                n.beat = p.beats;
                p.beats += n.beats;
                if (p.notes.size() >= 4096) return fail(l.number, "more than 4096 notes in a part");
                p.notes.push_back(n);
            }
        }
        return fail(head.number, "part has no end");
    }

    // Reads the statements in order and leaves to the end the checks that need the whole score.
    // Tempo, gain and loop may therefore stand below the parts, but a bar statement affects only
    // the parts after it, because its value is handed to each part as it is read; until then it is
    // 0 and bar lines are not checked.
    bool music(const std::vector<Line>& lines) {
        _recipe->kind = Recipe::Kind::Music;
        double barBeats = 0.0;
        bool tempoSet = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            const std::string& key = l.words[0];
            if (key == "tempo") {
                if (!count(l, 2) || !value(l, 1, 20.0, 400.0, &_recipe->tempo)) return false;
                tempoSet = true;
            } else if (key == "bar") {
                if (!count(l, 2) || !value(l, 1, 1.0, 32.0, &barBeats)) return false;
            } else if (key == "gain") {
                if (!count(l, 2) || !value(l, 1, -24.0, 6.0, &_recipe->gainDb)) return false;
            } else if (key == "loop") {
                if (!count(l, 2)) return false;
                if (l.words[1] == "yes") _recipe->loop = true;
                else if (l.words[1] == "no") _recipe->loop = false;
                else return fail(l.number, "loop is yes or no");
            } else if (key == "instrument") {
                if (!count(l, 2)) return false;
                if (_recipe->instrument(l.words[1])) return fail(l.number, "instrument \"" + l.words[1] + "\" twice");
                Voice v;
                if (!block(lines, &i, &v, true)) return false;
                _recipe->instruments.emplace_back(l.words[1], v);
            } else if (key == "part") {
                if (_recipe->parts.size() >= 16) return fail(l.number, "more than 16 parts");
                if (!part(lines, &i, barBeats)) return false;
            } else {
                return fail(l.number, "unknown statement \"" + key + "\" (tempo, bar, gain, loop, instrument, part)");
            }
        }
        const int last = lines.empty() ? 1 : lines.back().number;
        if (!tempoSet) return fail(last, "no tempo");
        if (_recipe->parts.empty()) return fail(last, "no part");
        bool sounds = false;
        for (const Part& p : _recipe->parts) {
            // The length of a loop is that of its longest part, so equal parts all come back to
            // their start together. The tolerance again covers rounding in the summed beats.
            if (_recipe->loop && std::fabs(p.beats - _recipe->parts[0].beats) > 1e-6) {
                std::ostringstream s;
                s << "a looping part must be as long as the first: " << p.beats << " beats, not " << _recipe->parts[0].beats;
                return fail(p.line, s.str());
            }
            // One pitched note in any part is enough; a score of rests alone is refused below.
            for (const Note& n : p.notes) sounds = sounds || !n.pitches.empty();
        }
        if (!sounds) return fail(last, "no note sounds");
        // This check comes last because length() divides by the tempo, which is known to be set
        // only after the tests above.
        if (_recipe->length() > kMaxMusicSeconds) return fail(last, "the music lasts more than 120 s");
        return true;
    }

private:
    std::string _name;
    Recipe* _recipe;
    std::string* _error;
};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// Reads a note name, or failing that a plain frequency in Hz. Names start with a capital from A to
// G, so "c5" is tried as a number and refused. "F#5" gives 5 + 1 = 6 semitones, then (5 + 1) * 12
// + 6 = 78 and about 740 Hz. The result is written on success only, and its range is left to the
// callers.
bool RecipeReader::parsePitch(const std::string& word, double* hz) {
    if (word.empty()) return false;
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = word[0];
    if (letter >= 'A' && letter <= 'G') {
        int semis = kSemis[letter - 'A'];
        size_t i = 1;
        // A flat or sharp may cross the octave without special care: "Cb4" starts from -1 and
        // comes to 59, the same as "B3".
        if (i < word.size() && word[i] == '#') { ++semis; ++i; }
        else if (i < word.size() && word[i] == 'b') { --semis; ++i; }
        // The index must stand on the last character here, so "C" with no octave and "C10" with
        // two digits both fail.
        if (i >= word.size() || i + 1 < word.size()) return false;  // one octave digit
        if (word[i] < '0' || word[i] > '9') return false;
        int octave = word[i] - '0';
        int midi = (octave + 1) * 12 + semis;
        *hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        return true;
    }
    double v = 0;
    if (!number(word, &v) || v <= 0.0) return false;
    *hz = v;
    return true;
}

// Picks the grammar by the extension of the name and parses into a local recipe, so the caller's
// stays as it was on failure.
bool RecipeReader::readText(const std::string& text, const std::string& name, Recipe* out, std::string* error) {
    Recipe recipe;
    recipe.file = name;
    Parser parser(name, &recipe, error);
    std::vector<Line> lines = splitLines(text);
    bool ok = false;
    if (endsWith(name, ".sfx")) ok = parser.effect(lines);
    else if (endsWith(name, ".score")) ok = parser.music(lines);
    else ok = parser.fail(1, "a recipe is a .sfx or a .score file");
    if (!ok) return false;
    // The assignment below replaces the caller's recipe whole, so the output name that readFile
    // put there has to be carried over first.
    recipe.output = out->output;
    *out = recipe;
    return true;
}

bool RecipeReader::readFile(const std::string& file, const std::string& root, Recipe* out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = file + ":1: cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A recipe is a page of text; anything far bigger is not one.
    if (text.str().size() > kMaxRecipeBytes) {
        *error = file + ":1: is larger than 1 MB";
        return false;
    }
    // The game's name: the path under the root, with .mp3 for the recipe's extension.
    std::string rel = file;
    std::string prefix = root;
    // The slash makes the prefix match whole folder names: a root of "sounds" does not take in
    // "sounds2/tap.sfx". An empty root is refused below.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    if (prefix.empty() || rel.compare(0, prefix.size(), prefix) != 0) {
        *error = file + ":1: is not under " + root;
        return false;
    }
    rel = rel.substr(prefix.size());
    size_t dot = rel.rfind('.');
    size_t slash = rel.rfind('/');
    // The dot must come after the last slash, or "a.b/tap" would be cut inside its folder name. A
    // ".." anywhere in the path is refused, so the output name cannot lead out of the root.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || rel.find("..") != std::string::npos) {
        *error = file + ":1: has no recipe extension";
        return false;
    }
    Recipe recipe;
    // From "sounds/ui/tap.sfx" under "sounds" this makes "ui/tap.mp3". It is set before the parse
    // because readText keeps the output name of the recipe it is given.
    recipe.output = rel.substr(0, dot) + ".mp3";
    if (!readText(text.str(), file, &recipe, error)) return false;
    *out = recipe;
    return true;
}

// Gives the length in seconds. An effect lasts until its latest voice ends; music is measured in
// beats, and the tempo must be set by then because it is a divisor.
double Recipe::length() const {
    if (kind == Kind::Effect) {
        double end = 0.0;
        for (const Voice& v : voices) end = std::max(end, v.delay + v.length());
        return end;
    }
    const double beatSeconds = 60.0 / tempo;
    double beats = 0.0;
    for (const Part& p : parts) beats = std::max(beats, p.beats);
    // A loop is exactly its beats long, with no time added for releases, so that the repeat falls
    // on the beat.
    if (loop) return beats * beatSeconds;
    // A sting lasts until the last note's release has died away.
    double end = 0.0;
    for (const Part& p : parts) {
        const Voice* v = instrument(p.instrument);
        for (const Note& n : p.notes) {
            if (n.pitches.empty() || !v) continue;
            // A note shorter than its instrument's attack is held until the attack is over. At
            // tempo 120, a one-beat note at beat 7 with a decay of 0.3 s ends at 3.5 + 0.5 + 0.3 =
            // 4.3 s, beyond the 4 s of its 8 beats.
            double hold = std::max(n.beats * beatSeconds, v->attack);
            end = std::max(end, n.beat * beatSeconds + hold + v->decay);
        }
    }
    // Rests at the end still count: the beats win when the last release is over before them.
    return std::max(end, beats * beatSeconds);
}

// Rounding to the nearest sample keeps a product that lands a hair below a whole number from
// losing one.
long Recipe::sampleCount() const { return std::lround(length() * kSampleRate); }

// Returns null for an unknown name, which the parser uses both to refuse a duplicate and to find a
// missing instrument. The pointer leads into the instruments list, so it must not be kept while
// instruments are still being added.
const Voice* Recipe::instrument(const std::string& name) const {
    for (const auto& entry : instruments)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

} // namespace sfxgen
