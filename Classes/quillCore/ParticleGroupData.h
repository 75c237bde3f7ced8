// qc::ParticleGroupData: the extended particle groups, read from "ParticleEx/particle.bin". A
// group is a named timeline of emitters; each emitter starts after its delay, emits for its
// duration (or forever) from its emission zone, and its particles live on for their lifespan.
//
// The file is ours; ParticleGroupFormat reads it (layout in the .cpp, next to the reader) and
// tools/fxc writes it. Depends on: qc::InputStream.
#pragma once

#include <string>
#include <vector>

namespace qc {

class InputStream;

struct ParticleEmitterData {
    enum Zone : int { ZonePoint = 0, ZoneRect = 1, ZoneCircle = 2 };

    std::string texture;   // picture of one particle; may be empty
    int delayMs = 0;       // from the group's start, 0-600000
    int durationMs = -1;   // emission time; -1 = emits until the group is removed
    int lifeMs = 0;        // lifespan of one particle, 0-60000
    int maxParticles = 1;  // 1-10000
    int zone = ZonePoint;
    int zoneWidth = 0;     // units; the circle's radius is the width
    int zoneHeight = 0;
    int offsetX = 0;       // units from the group's position
    int offsetY = 0;
};

struct ParticleGroupData {
    std::string name;
    std::vector<ParticleEmitterData> emitters;

    // Seconds until the last particle of the group has died; negative when an emitter emits
    // forever.
    float getLength() const;
};

namespace ParticleGroupFormat {

constexpr char kMagic[4] = {'L', 'F', 'P', 'G'};
constexpr int kVersion = 1;
constexpr int kMaxGroups = 4096;
constexpr int kMaxEmitters = 64;
constexpr int kMaxDelayMs = 600000;
constexpr int kMaxDurationMs = 600000;
constexpr int kMaxLifeMs = 60000;
constexpr int kMaxParticles = 10000;
constexpr int kMaxZoneSize = 4096;

// All groups or nothing: false with a reason for the first thing that breaks the layout or its
// limits.
bool read(InputStream& in, std::vector<ParticleGroupData>& out, std::string& error);

} // namespace ParticleGroupFormat
} // namespace qc
