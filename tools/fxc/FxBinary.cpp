/*
 * Turns animation sets, particle groups and skeletons into the byte layouts of the qc formats, and
 * reads such bytes back. Each encoder checks counts and ranges while a Writer appends the fields
 * to the caller's buffer, then decodes the result with the matching qc reader and fails if that
 * reader does. The order of the Writer calls is the file layout, so a change here needs the same
 * change in the reader. On false, `error` holds the reason and `out` may hold a partial result
 * that must not be used.
 */
#include "FxBinary.h"

#include "quillCore/InputStream.h"

#include <map>

namespace fxc {

namespace {

// Appends big-endian fields to a buffer it does not own, which must outlive it. The constructor
// clears the buffer, so that the magic always lands at offset 0.
class Writer {
public:
    explicit Writer(Bytes& out) : _out(out) { _out.clear(); }
    // Takes an array of exactly four chars and writes no terminator. A literal such as "ABCD" has
    // five with its NUL and would not compile.
    void magic(const char (&m)[4]) { _out.insert(_out.end(), m, m + 4); }
    void i8(int v) { _out.push_back(static_cast<unsigned char>(v & 0xff)); }
    // High byte first: 300 is 0x012C and becomes 01 2C, -2 becomes FF FE. Higher bits are dropped
    // without notice, so callers check the range beforehand.
    void i16(int v) {
        i8(v >> 8);
        i8(v);
    }
    void i32(int v) {
        // Unsigned shifts bring in zeros instead of copies of the sign bit; -1, the duration of an
        // endless emitter, becomes four FF bytes.
        const unsigned u = static_cast<unsigned>(v);
        i8(static_cast<int>(u >> 24));
        i8(static_cast<int>(u >> 16));
        i8(static_cast<int>(u >> 8));
        i8(static_cast<int>(u));
    }
    // Counts and coordinates must fit the 16-bit fields; the read-back check catches the rest.
    bool fits16(int v) { return v >= -32768 && v <= 32767; }
    // Writes a 16-bit length and then the bytes, without a terminator: "ab" becomes 00 02 61 62.
    // The limit keeps the length positive as a signed 16-bit number, and a string that is too long
    // fails before anything is written.
    bool str(const std::string& s) {
        if (s.size() > 32767) return false;
        i16(static_cast<int>(s.size()));
        _out.insert(_out.end(), s.begin(), s.end());
        return true;
    }

private:
    Bytes& _out;
};

// Returns false so that a check can store its reason and leave in one statement.
bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// `read` is the format's own read function, and T follows from the type of `out`, so the three
// decoders differ only in the function they pass.
template <typename T, typename ReadFn>
bool decodeWith(const Bytes& in, std::vector<T>& out, std::string& error, ReadFn read) {
    qc::InputStream stream = qc::InputStream::fromBytes(in);
    return read(stream, out, error);
}

} // namespace

bool encodeAnimations(const std::vector<qc::AnimationSetData>& sets, Bytes& out, std::string& error) {
    // Frame names pooled in order of first use.
    std::vector<std::string> pool;
    std::map<std::string, int> index;
    // emplace does nothing for a name already known, so `pool` grows only with new names and its
    // size before the push is the new name's index. Frames a, b, a give the pool {a, b} and are
    // later written as 0, 1, 0.
    for (const auto& set : sets)
        for (const auto& anim : set.animations)
            for (const auto& frame : anim.frames)
                if (index.emplace(frame, static_cast<int>(pool.size())).second) pool.push_back(frame);
    // Frames are stored as 16-bit pool indexes; with 32767 names the highest index is 32766.
    if (pool.size() > 32767) return fail(error, "more than 32767 distinct frame names");
    if (sets.size() > static_cast<size_t>(qc::AnimationSetFormat::kMaxSets)) return fail(error, "too many sets");

    // Building the Writer clears `out`, so the two checks above fail without touching it.
    Writer w(out);
    w.magic(qc::AnimationSetFormat::kMagic);
    w.i16(qc::AnimationSetFormat::kVersion);
    w.i16(static_cast<int>(pool.size()));
    for (const auto& name : pool)
        if (!w.str(name)) return fail(error, "frame name too long");
    w.i16(static_cast<int>(sets.size()));
    for (const auto& set : sets) {
        if (!w.str(set.name)) return fail(error, "set name too long");
        if (!w.fits16(set.classId)) return fail(error, "set \"" + set.name + "\": class id out of range");
        w.i16(set.classId);
        if (set.animations.size() > static_cast<size_t>(qc::AnimationSetFormat::kMaxAnimations))
            return fail(error, "set \"" + set.name + "\": too many animations");
        w.i16(static_cast<int>(set.animations.size()));
        for (const auto& anim : set.animations) {
            if (!w.fits16(anim.delayMs) || anim.frames.size() > static_cast<size_t>(qc::AnimationSetFormat::kMaxFrames))
                return fail(error, "set \"" + set.name + "\": delay or frame count out of range");
            w.i16(anim.delayMs);
            w.i16(static_cast<int>(anim.frames.size()));
            // The pooling pass visited these same frames, so the lookup finds each name and never
            // inserts one.
            for (const auto& frame : anim.frames) w.i16(index[frame]);
        }
    }
    // The decoded copy is thrown away; only the reader's verdict and its reason count.
    std::vector<qc::AnimationSetData> check;
    if (!decodeAnimations(out, check, error)) return false;
    return true;
}

bool encodeParticles(const std::vector<qc::ParticleGroupData>& groups, Bytes& out, std::string& error) {
    if (groups.size() > static_cast<size_t>(qc::ParticleGroupFormat::kMaxGroups)) return fail(error, "too many groups");
    Writer w(out);
    w.magic(qc::ParticleGroupFormat::kMagic);
    w.i16(qc::ParticleGroupFormat::kVersion);
    w.i16(static_cast<int>(groups.size()));
    for (const auto& g : groups) {
        if (!w.str(g.name)) return fail(error, "group name too long");
        if (g.emitters.size() > static_cast<size_t>(qc::ParticleGroupFormat::kMaxEmitters))
            return fail(error, "group \"" + g.name + "\": too many emitters");
        w.i16(static_cast<int>(g.emitters.size()));
        for (const auto& e : g.emitters) {
            if (!w.str(e.texture)) return fail(error, "texture name too long");
            // The zone goes into a single byte, and 0 to 127 reads the same whether that byte is
            // signed or not. The three times are not tested because they are written as 32 bits.
            if (!w.fits16(e.maxParticles) || !w.fits16(e.zoneWidth) || !w.fits16(e.zoneHeight) ||
                !w.fits16(e.offsetX) || !w.fits16(e.offsetY) || e.zone < 0 || e.zone > 127)
                return fail(error, "group \"" + g.name + "\": a value does not fit its field");
            w.i32(e.delayMs);
            w.i32(e.durationMs);
            w.i32(e.lifeMs);
            w.i16(e.maxParticles);
            w.i8(e.zone);
            w.i16(e.zoneWidth);
            w.i16(e.zoneHeight);
            w.i16(e.offsetX);
            w.i16(e.offsetY);
        }
    }
    std::vector<qc::ParticleGroupData> check;
    return decodeParticles(out, check, error);
}

bool encodeSkeletons(const std::vector<qc::SkeletonData>& skeletons, Bytes& out, std::string& error) {
    if (skeletons.size() > static_cast<size_t>(qc::SkeletonFormat::kMaxSkeletons)) return fail(error, "too many skeletons");
    Writer w(out);
    w.magic(qc::SkeletonFormat::kMagic);
    w.i16(qc::SkeletonFormat::kVersion);
    w.i16(static_cast<int>(skeletons.size()));
    for (const auto& s : skeletons) {
        if (!w.str(s.name)) return fail(error, "skeleton name too long");
        if (s.bones.size() > static_cast<size_t>(qc::SkeletonFormat::kMaxBones) ||
            s.animations.size() > static_cast<size_t>(qc::SkeletonFormat::kMaxAnimations))
            return fail(error, "skeleton \"" + s.name + "\": too many bones or animations");
        w.i16(static_cast<int>(s.bones.size()));
        for (const auto& b : s.bones) {
            if (!w.str(b.name)) return fail(error, "bone name too long");
            // `parent` is an index into this skeleton's own bone list, so the bones must be
            // written in list order.
            if (!w.fits16(b.parent) || !w.fits16(b.x) || !w.fits16(b.y))
                return fail(error, "skeleton \"" + s.name + "\": bone value does not fit its field");
            w.i16(b.parent);
            w.i16(b.x);
            w.i16(b.y);
        }
        w.i16(static_cast<int>(s.animations.size()));
        for (const auto& a : s.animations) {
            if (!w.str(a.name)) return fail(error, "animation name too long");
            w.i32(a.lengthMs);
        }
    }
    std::vector<qc::SkeletonData> check;
    return decodeSkeletons(out, check, error);
}

bool decodeAnimations(const Bytes& in, std::vector<qc::AnimationSetData>& sets, std::string& error) {
    return decodeWith(in, sets, error, qc::AnimationSetFormat::read);
}

bool decodeParticles(const Bytes& in, std::vector<qc::ParticleGroupData>& groups, std::string& error) {
    return decodeWith(in, groups, error, qc::ParticleGroupFormat::read);
}

bool decodeSkeletons(const Bytes& in, std::vector<qc::SkeletonData>& skeletons, std::string& error) {
    return decodeWith(in, skeletons, error, qc::SkeletonFormat::read);
}

} // namespace fxc
