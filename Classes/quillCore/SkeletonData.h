// qc::SkeletonData: our stand-in for skeletal animation data. A skeleton has named bones (a
// tree, each bone placed relative to its parent) and named animations of known length; playing
// one moves nothing, it only takes its time, which is all the game relies on (attachment points
// for particles and the moment an animation completes).
//
// The file ("Skeleton/skeletons.bin", every skeleton of the game in one file so that a skeleton is
// found by name, never by a path) is ours; SkeletonFormat reads it (layout in the .cpp, next to
// the reader) and tools/fxc writes it. Depends on: qc::InputStream.
#pragma once

#include <string>
#include <vector>

namespace qc {

class InputStream;

struct SkeletonBoneData {
    std::string name;
    int parent = -1; // index of an earlier bone; -1 only for the first (the root)
    int x = 0;       // units, in the parent's space
    int y = 0;
};

struct SkeletonAnimationData {
    std::string name;
    int lengthMs = 0; // 1-600000
};

struct SkeletonData {
    std::string name;
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonAnimationData> animations;

    const SkeletonAnimationData* findAnimation(const std::string& animation) const;
};

namespace SkeletonFormat {

constexpr char kMagic[4] = {'L', 'F', 'S', 'K'};
constexpr int kVersion = 1;
constexpr int kMaxSkeletons = 1024;
constexpr int kMaxBones = 256;
constexpr int kMaxAnimations = 256;
constexpr int kMaxLengthMs = 600000;

bool read(InputStream& in, std::vector<SkeletonData>& out, std::string& error);

} // namespace SkeletonFormat
} // namespace qc
