// Reader of the animation catalogue.
//
// Layout (big-endian, strings are a 16-bit byte count then UTF-8):
//   magic "LFAS", version (16-bit, 1)
//   frame-name table: count F (16-bit), F non-empty strings
//   set count S (16-bit, at most 4096), then per set:
//     name (non-empty string, unique), class id (16-bit; -1 or 0-32767, unique when not -1),
//     animation count A (16-bit, at most 1024), then per animation:
//       delay per frame in milliseconds (16-bit, 1-10000), frame count n (16-bit, 1-1024),
//       n frame-table indices (16-bit, each below F)
//   nothing after the last set.
// Frame names are pooled because one picture often serves many animations. In memory every frame
// holds its own copy of the name, so the reader caps what those copies may take (kMaxFrameBytes,
// the name bytes plus a string's own size per frame): a 2-byte index naming a long name could
// otherwise make a small file ask for gigabytes.
#include "quillCore/AnimationSetData.h"

#include "quillCore/InputStream.h"

#include <cstring>
#include <set>

namespace qc {
namespace AnimationSetFormat {

namespace {

bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

} // namespace

bool read(InputStream& in, std::vector<AnimationSetData>& out, std::string& error) {
    out.clear();
    char magic[4] = {};
    if (!in.ReadBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return fail(error, "not an animation catalogue");
    if (in.ReadJInt16() != kVersion || in.hasError()) return fail(error, "unknown version");

    const int frameCount = in.ReadJInt16();
    if (in.hasError() || frameCount < 0) return fail(error, "bad frame-name count");
    std::vector<std::string> frameNames;
    frameNames.reserve(static_cast<size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i) {
        std::string name = in.ReadStringUTF8();
        if (in.hasError()) return fail(error, "file ends inside the frame-name table");
        if (name.empty()) return fail(error, "empty frame name");
        frameNames.push_back(std::move(name));
    }

    const int setCount = in.ReadJInt16();
    if (in.hasError() || setCount < 0 || setCount > kMaxSets) return fail(error, "bad set count");
    std::set<std::string> names;
    std::set<int> classIds;
    std::vector<AnimationSetData> sets;
    size_t frameBytes = 0;
    for (int s = 0; s < setCount; ++s) {
        AnimationSetData set;
        set.name = in.ReadStringUTF8();
        set.classId = in.ReadJInt16();
        const int animCount = in.ReadJInt16();
        if (in.hasError()) return fail(error, "file ends inside set " + std::to_string(s));
        if (set.name.empty() || !names.insert(set.name).second)
            return fail(error, "set " + std::to_string(s) + " has an empty or repeated name");
        if (set.classId < -1 || (set.classId >= 0 && !classIds.insert(set.classId).second))
            return fail(error, "set \"" + set.name + "\" has a bad or repeated class id");
        if (animCount < 0 || animCount > kMaxAnimations)
            return fail(error, "set \"" + set.name + "\" has a bad animation count");
        for (int a = 0; a < animCount; ++a) {
            AnimationFrames anim;
            anim.delayMs = in.ReadJInt16();
            const int n = in.ReadJInt16();
            if (in.hasError()) return fail(error, "file ends inside set \"" + set.name + "\"");
            if (anim.delayMs < 1 || anim.delayMs > kMaxDelayMs || n < 1 || n > kMaxFrames)
                return fail(error, "set \"" + set.name + "\" animation " + std::to_string(a) +
                                       " has a bad delay or frame count");
            for (int f = 0; f < n; ++f) {
                const int index = in.ReadJInt16();
                if (in.hasError()) return fail(error, "file ends inside set \"" + set.name + "\"");
                if (index < 0 || index >= frameCount)
                    return fail(error, "set \"" + set.name + "\" names a frame past the table");
                frameBytes += sizeof(std::string) + frameNames[static_cast<size_t>(index)].size();
                if (frameBytes > kMaxFrameBytes)
                    return fail(error, "frames of set \"" + set.name + "\" take more than " +
                                           std::to_string(kMaxFrameBytes >> 20) + " MiB of names");
                anim.frames.push_back(frameNames[static_cast<size_t>(index)]);
            }
            set.animations.push_back(std::move(anim));
        }
        sets.push_back(std::move(set));
    }
    if (!in.atEnd()) return fail(error, "bytes after the last set");
    out = std::move(sets);
    return true;
}

} // namespace AnimationSetFormat
} // namespace qc
