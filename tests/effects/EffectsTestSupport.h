// Shared by the effect tests: a clean engine with a running scene, the framework's effect
// managers reset, and effect files built from source text the way the content build does.
#pragma once

#include "FxBinary.h"
#include "FxSource.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/base/RefPtr.h"
#include "quillCore/ExtendParticleDataManager.h"
#include "quillCore/SceneCommonDataManager.h"
#include "quillCore/SkeletonDataManager.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fxtest {

// Gives the effect tests a clean start and lets them write effect files as source text. The three
// file functions parse a text and encode the result to bytes, which a test can pass to a manager.
// The fixture drops the managers before and after a test and sets a new scene running, so no
// catalogue carries over between tests.
inline void resetEffectManagers() {
    qc::SceneCommonDataManager::destroyInstance();
    qc::ExtendParticleDataManager::destroyInstance();
    qc::SkeletonDataManager::destroyInstance();
}

// Uses EXPECT because fatal assertions need a void function. A source that does not parse fails
// the test, but the bytes are still returned and the test runs on.
inline fxc::Bytes animationFile(const std::string& source) {
    std::vector<qc::AnimationSetData> sets;
    fxc::Bytes bytes;
    std::string error;
    EXPECT_TRUE(fxc::parseAnimations(source, "test.anims", sets, error)) << error;
    EXPECT_TRUE(fxc::encodeAnimations(sets, bytes, error)) << error;
    return bytes;
}

inline fxc::Bytes particleFile(const std::string& source) {
    std::vector<qc::ParticleGroupData> groups;
    fxc::Bytes bytes;
    std::string error;
    EXPECT_TRUE(fxc::parseParticles(source, "test.particles", groups, error)) << error;
    EXPECT_TRUE(fxc::encodeParticles(groups, bytes, error)) << error;
    return bytes;
}

inline fxc::Bytes skeletonFile(const std::string& source) {
    std::vector<qc::SkeletonData> skeletons;
    fxc::Bytes bytes;
    std::string error;
    EXPECT_TRUE(fxc::parseSkeletons(source, "test.skeletons", skeletons, error)) << error;
    EXPECT_TRUE(fxc::encodeSkeletons(skeletons, bytes, error)) << error;
    return bytes;
}

class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture() {
        resetEffectManagers();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    ~EffectsFixture() override { resetEffectManagers(); }

    // Declared first, so the environment is built before the stepper and the scene and outlives
    // both; keep this order.
    lftest::TestEnvironment env;
    lftest::FrameStepper frames;
    engine::RefPtr<engine::Scene> scene;
};

} // namespace fxtest
