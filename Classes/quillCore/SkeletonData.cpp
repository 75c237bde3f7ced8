// Reader of the skeleton file.
//
// Layout (big-endian, strings are a 16-bit byte count then UTF-8):
//   magic "LFSK", version (16-bit, 1)
//   skeleton count K (16-bit, at most 1024), then per skeleton:
//     name (non-empty string, unique)
//     bone count B (16-bit, 1-256), then per bone: name (non-empty, unique in the skeleton),
//       parent (16-bit: -1 for bone 0, an earlier bone's index for the others), x, y (16-bit)
//     animation count N (16-bit, 1-256), then per animation: name (non-empty, unique in the
//       skeleton), length ms (32-bit, 1-600000)
//   nothing after the last skeleton.
#include "quillCore/SkeletonData.h"

#include "quillCore/InputStream.h"

#include <cstring>
#include <set>

namespace qc {

const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& animation) const {
    for (const SkeletonAnimationData& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

namespace SkeletonFormat {

namespace {

bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

} // namespace

bool read(InputStream& in, std::vector<SkeletonData>& out, std::string& error) {
    out.clear();
    char magic[4] = {};
    if (!in.ReadBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return fail(error, "not a skeleton file");
    if (in.ReadJInt16() != kVersion || in.hasError()) return fail(error, "unknown version");
    const int count = in.ReadJInt16();
    if (in.hasError() || count < 0 || count > kMaxSkeletons) return fail(error, "bad skeleton count");

    std::set<std::string> names;
    std::vector<SkeletonData> skeletons;
    for (int k = 0; k < count; ++k) {
        SkeletonData s;
        s.name = in.ReadStringUTF8();
        const int boneCount = in.ReadJInt16();
        if (in.hasError()) return fail(error, "file ends inside skeleton " + std::to_string(k));
        if (s.name.empty() || !names.insert(s.name).second)
            return fail(error, "skeleton " + std::to_string(k) + " has an empty or repeated name");
        if (boneCount < 1 || boneCount > kMaxBones) return fail(error, "skeleton \"" + s.name + "\" has a bad bone count");
        std::set<std::string> boneNames;
        for (int b = 0; b < boneCount; ++b) {
            SkeletonBoneData bone;
            bone.name = in.ReadStringUTF8();
            bone.parent = in.ReadJInt16();
            bone.x = in.ReadJInt16();
            bone.y = in.ReadJInt16();
            if (in.hasError()) return fail(error, "file ends inside skeleton \"" + s.name + "\"");
            if (bone.name.empty() || !boneNames.insert(bone.name).second)
                return fail(error, "skeleton \"" + s.name + "\" has an empty or repeated bone name");
            if (b == 0 ? bone.parent != -1 : (bone.parent < 0 || bone.parent >= b))
                return fail(error, "skeleton \"" + s.name + "\" bone \"" + bone.name + "\" has a bad parent");
            s.bones.push_back(std::move(bone));
        }
        const int animCount = in.ReadJInt16();
        if (in.hasError()) return fail(error, "file ends inside skeleton \"" + s.name + "\"");
        if (animCount < 1 || animCount > kMaxAnimations)
            return fail(error, "skeleton \"" + s.name + "\" has a bad animation count");
        std::set<std::string> animNames;
        for (int a = 0; a < animCount; ++a) {
            SkeletonAnimationData anim;
            anim.name = in.ReadStringUTF8();
            anim.lengthMs = in.ReadJInt32();
            if (in.hasError()) return fail(error, "file ends inside skeleton \"" + s.name + "\"");
            if (anim.name.empty() || !animNames.insert(anim.name).second)
                return fail(error, "skeleton \"" + s.name + "\" has an empty or repeated animation name");
            if (anim.lengthMs < 1 || anim.lengthMs > kMaxLengthMs)
                return fail(error, "skeleton \"" + s.name + "\" animation \"" + anim.name + "\" has a bad length");
            s.animations.push_back(std::move(anim));
        }
        skeletons.push_back(std::move(s));
    }
    if (!in.atEnd()) return fail(error, "bytes after the last skeleton");
    out = std::move(skeletons);
    return true;
}

} // namespace SkeletonFormat
} // namespace qc
