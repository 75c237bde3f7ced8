// Reader of the extended particle groups.
//
// Layout (big-endian, strings are a 16-bit byte count then UTF-8):
//   magic "LFPG", version (16-bit, 1)
//   group count G (16-bit, at most 4096), then per group:
//     name (non-empty string, unique), emitter count E (16-bit, 1-64), then per emitter:
//       texture (string, may be empty)
//       delay ms (32-bit, 0-600000), duration ms (32-bit, -1 or 1-600000), life ms (32-bit, 0-60000)
//       max particles (16-bit, 1-10000), zone kind (8-bit: 0 point, 1 rectangle, 2 circle)
//       zone width, zone height (16-bit each, 0-4096), offset x, offset y (16-bit, signed)
//   nothing after the last group.
#include "quillCore/ParticleGroupData.h"

#include "quillCore/InputStream.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace qc {

float ParticleGroupData::getLength() const {
    int lengthMs = 0;
    for (const ParticleEmitterData& e : emitters) {
        if (e.durationMs < 0) return -1.f;
        lengthMs = std::max(lengthMs, e.delayMs + e.durationMs + e.lifeMs);
    }
    return static_cast<float>(lengthMs) / 1000.f;
}

namespace ParticleGroupFormat {

namespace {

bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

bool read(InputStream& in, std::vector<ParticleGroupData>& out, std::string& error) {
    out.clear();
    char magic[4] = {};
    if (!in.ReadBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return fail(error, "not a particle-group file");
    if (in.ReadJInt16() != kVersion || in.hasError()) return fail(error, "unknown version");
    const int groupCount = in.ReadJInt16();
    if (in.hasError() || !within(groupCount, 0, kMaxGroups)) return fail(error, "bad group count");

    std::set<std::string> names;
    std::vector<ParticleGroupData> groups;
    for (int g = 0; g < groupCount; ++g) {
        ParticleGroupData group;
        group.name = in.ReadStringUTF8();
        const int emitterCount = in.ReadJInt16();
        if (in.hasError()) return fail(error, "file ends inside group " + std::to_string(g));
        if (group.name.empty() || !names.insert(group.name).second)
            return fail(error, "group " + std::to_string(g) + " has an empty or repeated name");
        if (!within(emitterCount, 1, kMaxEmitters))
            return fail(error, "group \"" + group.name + "\" has a bad emitter count");
        for (int i = 0; i < emitterCount; ++i) {
            ParticleEmitterData e;
            e.texture = in.ReadStringUTF8();
            e.delayMs = in.ReadJInt32();
            e.durationMs = in.ReadJInt32();
            e.lifeMs = in.ReadJInt32();
            e.maxParticles = in.ReadJInt16();
            e.zone = in.ReadJInt8();
            e.zoneWidth = in.ReadJInt16();
            e.zoneHeight = in.ReadJInt16();
            e.offsetX = in.ReadJInt16();
            e.offsetY = in.ReadJInt16();
            if (in.hasError()) return fail(error, "file ends inside group \"" + group.name + "\"");
            const bool ok = within(e.delayMs, 0, kMaxDelayMs) &&
                            (e.durationMs == -1 || within(e.durationMs, 1, kMaxDurationMs)) &&
                            within(e.lifeMs, 0, kMaxLifeMs) && within(e.maxParticles, 1, kMaxParticles) &&
                            within(e.zone, ParticleEmitterData::ZonePoint, ParticleEmitterData::ZoneCircle) &&
                            within(e.zoneWidth, 0, kMaxZoneSize) && within(e.zoneHeight, 0, kMaxZoneSize);
            if (!ok)
                return fail(error, "group \"" + group.name + "\" emitter " + std::to_string(i) + " is out of range");
            group.emitters.push_back(std::move(e));
        }
        groups.push_back(std::move(group));
    }
    if (!in.atEnd()) return fail(error, "bytes after the last group");
    out = std::move(groups);
    return true;
}

} // namespace ParticleGroupFormat
} // namespace qc
