// qc::AnimationSetData: the animation catalogue the game's scene configuration carries. A set is
// a named list of frame animations; a set may also answer to an animation class id, the first
// word of a qc::AnimationID, whose second word is then the animation's position in the set.
//
// The file ("Scene/scene.config") is ours; AnimationSetFormat reads it (layout in the .cpp, next
// to the reader) and tools/fxc writes it. Depends on: qc::InputStream.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qc {

class InputStream;

struct AnimationFrames {
    int delayMs = 0;                 // per frame, 1-10000
    std::vector<std::string> frames; // sprite-frame names, or picture files when no frame has the name
};

struct AnimationSetData {
    std::string name;
    int classId = -1; // -1 = reached by name only
    std::vector<AnimationFrames> animations;
};

namespace AnimationSetFormat {

constexpr char kMagic[4] = {'L', 'F', 'A', 'S'};
constexpr int kVersion = 1;
constexpr int kMaxSets = 4096;
constexpr int kMaxAnimations = 1024;
constexpr int kMaxFrames = 1024;
constexpr int kMaxDelayMs = 10000;
// What the frames' copies of their names may take in all (a string's own size plus its bytes per
// frame): far above any real catalogue (a few hundred frames), a bound on a hostile one.
constexpr size_t kMaxFrameBytes = size_t{16} << 20;

// The whole catalogue or nothing: false with a reason for the first thing that breaks the
// layout or its limits (a short file, a count out of range, an index past the frame table, a
// duplicate name or class id, bytes after the end).
bool read(InputStream& in, std::vector<AnimationSetData>& out, std::string& error);

} // namespace AnimationSetFormat
} // namespace qc
