/*
 * Reads line-based text sources into animation sets, particle groups and skeletons, and prints
 * such data back in the same syntax. Lines gives a parser the words of the next line that matters,
 * and the first word selects the case: a header line appends an object to `out`, and the lines
 * below it fill that object through a pointer to the last element. A bad line ends the parse with
 * file, line number and reason, and what was appended before it stays in `out`. Syntax and a few
 * ranges are checked here; the limits of the binary formats are left to the encoders.
 */
#include "FxSource.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace fxc {

namespace {

// Splits at any whitespace, so tabs, repeated blanks and a trailing carriage return vanish, and no
// name in a source can contain a space.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Accepts a whole decimal number only: "12x" and "x" fail because strtol stops before the
// terminator. errno must be cleared first, since strtol sets it on overflow but never resets it.
// The INT limits matter where long is wider than int. `out` is unchanged on failure.
bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Splits at the first comma: "3,-4" gives 3 and -4, while "1,2,3" fails because "2,3" is not a
// number. When only the second half is bad, `a` has already been set.
bool toPair(const std::string& s, int& a, int& b) {
    const size_t comma = s.find(',');
    return comma != std::string::npos && toInt(s.substr(0, comma), a) && toInt(s.substr(comma + 1), b);
}

// Walks the lines of a source, skipping blanks and # comments, and reports errors with the
// line number.
class Lines {
public:
    Lines(const std::string& text, const std::string& file) : _in(text), _file(file) {}
    bool next(std::vector<std::string>& w) {
        std::string line;
        while (std::getline(_in, line)) {
            // Blank and comment lines are counted too, so that the number in an error matches the
            // line in the file.
            ++_number;
            w = words(line);
            // Only a line whose first word starts with # is a comment. In `anim 80 a # b` the #
            // and the b are taken as frame names.
            if (!w.empty() && w[0][0] != '#') return true;
        }
        return false;
    }
    // Names the line that next() read last, so it must be called before moving on. Returns false
    // for use in a return statement.
    bool fail(std::string& error, const std::string& why) const {
        error = _file + ":" + std::to_string(_number) + ": " + why;
        return false;
    }

private:
    std::istringstream _in;
    std::string _file;
    int _number = 0;
};

} // namespace

bool parseAnimations(const std::string& text, const std::string& file, std::vector<qc::AnimationSetData>& out,
                     std::string& error) {
    Lines lines(text, file);
    std::vector<std::string> w;
    // Points to the last element of `out`. push_back may move the elements, so the pointer is
    // taken anew after each one. It starts as null even if `out` already holds sets from another
    // source, so an anim line cannot attach to one of those.
    qc::AnimationSetData* set = nullptr;
    while (lines.next(w)) {
        if (w[0] == "set") {
            if (w.size() != 2 && !(w.size() == 4 && w[2] == "class")) return lines.fail(error, "expected: set NAME [class N]");
            qc::AnimationSetData s;
            s.name = w[1];
            // Without `class` the field keeps the struct's default. A negative number is refused
            // because printAnimations takes a negative id to mean that there is no class.
            if (w.size() == 4 && (!toInt(w[3], s.classId) || s.classId < 0))
                return lines.fail(error, "class id must be a number from 0");
            out.push_back(std::move(s));
            set = &out.back();
        } else if (w[0] == "anim") {
            if (!set) return lines.fail(error, "anim before any set");
            if (w.size() < 3) return lines.fail(error, "expected: anim DELAY_MS FRAME...");
            qc::AnimationFrames anim;
            if (!toInt(w[1], anim.delayMs) || anim.delayMs < 1) return lines.fail(error, "bad delay");
            for (size_t i = 2; i < w.size(); ++i) {
                std::string frame = w[i];
                int repeat = 1;
                // The last star separates the count, so a name may contain a star if a count
                // follows: "a*b*3" is the frame "a*b" three times, while "a*b" alone is a bad
                // repeat count.
                const size_t star = frame.rfind('*');
                if (star != std::string::npos) {
                    // The cap bounds how far a single word can expand; the total for an animation
                    // is checked in encodeAnimations.
                    if (!toInt(frame.substr(star + 1), repeat) || repeat < 1 || repeat > 1024)
                        return lines.fail(error, "bad repeat count in " + frame);
                    frame = frame.substr(0, star);
                }
                // Catches a word such as "*3", which has a count but no name.
                if (frame.empty()) return lines.fail(error, "empty frame name");
                for (int r = 0; r < repeat; ++r) anim.frames.push_back(frame);
            }
            set->animations.push_back(std::move(anim));
        } else {
            return lines.fail(error, "unknown keyword " + w[0]);
        }
    }
    return true;
}

std::string printAnimations(const std::vector<qc::AnimationSetData>& sets) {
    std::ostringstream out;
    for (const auto& set : sets) {
        out << "set " << set.name;
        if (set.classId >= 0) out << " class " << set.classId;
        out << "\n";
        for (const auto& anim : set.animations) {
            out << "anim " << anim.delayMs;
            // Folds runs of equal neighbours into the parser's NAME*COUNT form: a, a, a, b prints
            // as `a*3 b`. `j` ends at least one past `i`, so the loop always advances. Equal
            // frames that are not adjacent stay apart, which keeps the order.
            for (size_t i = 0; i < anim.frames.size();) {
                size_t j = i;
                while (j < anim.frames.size() && anim.frames[j] == anim.frames[i]) ++j;
                out << " " << anim.frames[i];
                if (j - i > 1) out << "*" << (j - i);
                i = j;
            }
            out << "\n";
        }
    }
    return out.str();
}

bool parseParticles(const std::string& text, const std::string& file, std::vector<qc::ParticleGroupData>& out,
                    std::string& error) {
    Lines lines(text, file);
    std::vector<std::string> w;
    qc::ParticleGroupData* group = nullptr;
    while (lines.next(w)) {
        if (w[0] == "group") {
            if (w.size() != 2) return lines.fail(error, "expected: group NAME");
            qc::ParticleGroupData g;
            g.name = w[1];
            out.push_back(std::move(g));
            group = &out.back();
        } else if (w[0] == "emitter") {
            if (!group) return lines.fail(error, "emitter before any group");
            // Keys may come in any order, and a repeated key overwrites the earlier value. Keys
            // left out keep the struct's defaults, except that duration and life are required
            // below.
            qc::ParticleEmitterData e;
            bool haveDuration = false, haveLife = false;
            for (size_t i = 1; i < w.size(); ++i) {
                // The first = ends the key, so a value may itself contain one.
                const size_t eq = w[i].find('=');
                if (eq == std::string::npos) return lines.fail(error, "expected KEY=VALUE, got " + w[i]);
                const std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
                bool ok = true;
                // "-" stands for no texture, and printParticles writes it for an empty name.
                if (key == "texture") e.texture = value == "-" ? std::string() : value;
                else if (key == "delay") ok = toInt(value, e.delayMs);
                else if (key == "duration") {
                    // May be set before the value is checked, because a bad value ends the parse
                    // below. Endless is stored as -1 but has to be written as `forever`: a typed 0
                    // or -1 is refused.
                    haveDuration = true;
                    if (value == "forever") e.durationMs = -1;
                    else ok = toInt(value, e.durationMs) && e.durationMs > 0;
                } else if (key == "life") ok = haveLife = toInt(value, e.lifeMs);
                else if (key == "max") ok = toInt(value, e.maxParticles);
                else if (key == "zone") {
                    if (value == "point") e.zone = qc::ParticleEmitterData::ZonePoint;
                    else if (value == "rect") e.zone = qc::ParticleEmitterData::ZoneRect;
                    else if (value == "circle") e.zone = qc::ParticleEmitterData::ZoneCircle;
                    else ok = false;
                } else if (key == "size") ok = toPair(value, e.zoneWidth, e.zoneHeight);
                else if (key == "offset") ok = toPair(value, e.offsetX, e.offsetY);
                else return lines.fail(error, "unknown key " + key);
                if (!ok) return lines.fail(error, "bad value for " + key);
            }
            if (!haveDuration || !haveLife) return lines.fail(error, "an emitter needs duration= and life=");
            group->emitters.push_back(std::move(e));
        } else {
            return lines.fail(error, "unknown keyword " + w[0]);
        }
    }
    return true;
}

std::string printParticles(const std::vector<qc::ParticleGroupData>& groups) {
    // Indexed by the zone number, so the words must stay in the order of the zone constants and
    // match those in parseParticles. A zone outside 0 to 2 must not get here.
    static const char* const kZones[] = {"point", "rect", "circle"};
    std::ostringstream out;
    for (const auto& g : groups) {
        out << "group " << g.name << "\n";
        for (const auto& e : g.emitters) {
            out << "emitter texture=" << (e.texture.empty() ? "-" : e.texture) << " delay=" << e.delayMs << " duration=";
            // Any negative duration prints as `forever`, which parses back as -1.
            if (e.durationMs < 0) out << "forever";
            else out << e.durationMs;
            // Every key is printed, even one that holds its default, so the text keeps its meaning
            // if a default changes.
            out << " life=" << e.lifeMs << " max=" << e.maxParticles << " zone=" << kZones[e.zone] << " size=" << e.zoneWidth
                << "," << e.zoneHeight << " offset=" << e.offsetX << "," << e.offsetY << "\n";
        }
    }
    return out.str();
}

bool parseSkeletons(const std::string& text, const std::string& file, std::vector<qc::SkeletonData>& out,
                    std::string& error) {
    Lines lines(text, file);
    std::vector<std::string> w;
    qc::SkeletonData* skeleton = nullptr;
    while (lines.next(w)) {
        if (w[0] == "skeleton") {
            if (w.size() != 2) return lines.fail(error, "expected: skeleton NAME");
            qc::SkeletonData s;
            s.name = w[1];
            out.push_back(std::move(s));
            skeleton = &out.back();
        } else if (w[0] == "bone") {
            if (!skeleton) return lines.fail(error, "bone before any skeleton");
            if (w.size() != 5) return lines.fail(error, "expected: bone NAME PARENT|- X Y");
            qc::SkeletonBoneData b;
            b.name = w[1];
            // Turns the parent's name into its index. With root at 0 and arm at 1, `bone hand arm
            // 4 0` gets parent 1. The -1 marks a name not found. The new bone is not in the list
            // yet, so a parent always comes before its child and no bone can be its own ancestor.
            // If a name occurs twice, the later bone wins. "-" leaves the struct's default.
            if (w[2] != "-") {
                b.parent = -1;
                for (size_t i = 0; i < skeleton->bones.size(); ++i)
                    if (skeleton->bones[i].name == w[2]) b.parent = static_cast<int>(i);
                if (b.parent < 0) return lines.fail(error, "parent bone " + w[2] + " is not defined above");
            }
            if (!toInt(w[3], b.x) || !toInt(w[4], b.y)) return lines.fail(error, "bad bone position");
            skeleton->bones.push_back(std::move(b));
        } else if (w[0] == "animation") {
            if (!skeleton) return lines.fail(error, "animation before any skeleton");
            if (w.size() != 3) return lines.fail(error, "expected: animation NAME LENGTH_MS");
            qc::SkeletonAnimationData a;
            a.name = w[1];
            // Any int passes here; encodeSkeletons stores it as 32 bits.
            if (!toInt(w[2], a.lengthMs)) return lines.fail(error, "bad length");
            skeleton->animations.push_back(std::move(a));
        } else {
            return lines.fail(error, "unknown keyword " + w[0]);
        }
    }
    return true;
}

std::string printSkeletons(const std::vector<qc::SkeletonData>& skeletons) {
    std::ostringstream out;
    for (const auto& s : skeletons) {
        out << "skeleton " << s.name << "\n";
        // Turns parent indexes back into names, and prints "-" for an index that is negative or
        // past the end. The bones keep their stored order, which parseSkeletons needs because it
        // looks for a parent only among the bones above.
        for (const auto& b : s.bones)
            out << "bone " << b.name << " "
                << (b.parent >= 0 && static_cast<size_t>(b.parent) < s.bones.size() ? s.bones[static_cast<size_t>(b.parent)].name
                                                                                    : std::string("-"))
                << " " << b.x << " " << b.y << "\n";
        for (const auto& a : s.animations) out << "animation " << a.name << " " << a.lengthMs << "\n";
    }
    return out.str();
}

} // namespace fxc
