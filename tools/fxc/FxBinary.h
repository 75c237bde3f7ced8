// Writers of the three effect files the framework reads: the animation catalogue
// ("Scene/scene.config"), the extended particle groups ("ParticleEx/particle.bin") and the
// skeletons ("Skeleton/skeletons.bin"). The layouts are documented next to their readers in
// Classes/quillCore/{AnimationSetData,ParticleGroupData,SkeletonData}.cpp. Each writer checks
// its result with the game's own reader, so nothing is written that the game would refuse.
#pragma once

#include "quillCore/AnimationSetData.h"
#include "quillCore/ParticleGroupData.h"
#include "quillCore/SkeletonData.h"

#include <string>
#include <vector>

namespace fxc {

using Bytes = std::vector<unsigned char>;

// False with a reason when the data breaks the format's limits.
bool encodeAnimations(const std::vector<qc::AnimationSetData>& sets, Bytes& out, std::string& error);
bool encodeParticles(const std::vector<qc::ParticleGroupData>& groups, Bytes& out, std::string& error);
bool encodeSkeletons(const std::vector<qc::SkeletonData>& skeletons, Bytes& out, std::string& error);

bool decodeAnimations(const Bytes& in, std::vector<qc::AnimationSetData>& sets, std::string& error);
bool decodeParticles(const Bytes& in, std::vector<qc::ParticleGroupData>& groups, std::string& error);
bool decodeSkeletons(const Bytes& in, std::vector<qc::SkeletonData>& skeletons, std::string& error);

} // namespace fxc
