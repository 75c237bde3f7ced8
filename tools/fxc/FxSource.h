// The readable sources of the effect files (content/effects/) and their canonical printing.
// Format: README.md beside this file. Parsers append to `out` and answer false with
// "file:line: reason" in `error` at the first bad line.
#pragma once

#include "quillCore/AnimationSetData.h"
#include "quillCore/ParticleGroupData.h"
#include "quillCore/SkeletonData.h"

#include <string>
#include <vector>

namespace fxc {

bool parseAnimations(const std::string& text, const std::string& file, std::vector<qc::AnimationSetData>& out,
                     std::string& error);
bool parseParticles(const std::string& text, const std::string& file, std::vector<qc::ParticleGroupData>& out,
                    std::string& error);
bool parseSkeletons(const std::string& text, const std::string& file, std::vector<qc::SkeletonData>& out,
                    std::string& error);

std::string printAnimations(const std::vector<qc::AnimationSetData>& sets);
std::string printParticles(const std::vector<qc::ParticleGroupData>& groups);
std::string printSkeletons(const std::vector<qc::SkeletonData>& skeletons);

} // namespace fxc
