// The readers of the three effect files refuse what breaks their layout, whole and with one log
// line naming the file, and keep what was loaded before; the compiler's dump round-trips.
#include "EffectsTestSupport.h"

#include "engine/base/Log.h"
#include "quillCore/ParticleGroup.h"

#include <functional>

using fxtest::EffectsFixture;

namespace {

// Feeds damaged effect files to the three readers and checks that they are refused while the data
// loaded earlier stays, then checks the dump and the life of a particle group. The short sources
// below are compiled to bytes, and a table of kinds lets one loop treat the three formats alike.
// Byte offsets, expected counts and frame numbers in the tests are worked out from these texts, so
// changing a text means going through them again.
const char* const kParticles =
    "group spark\n"
    "emitter texture=img/tx.png delay=0 duration=300 life=200 max=10 zone=circle size=20,20 offset=0,0\n"
    "group trail\n"
    "emitter texture=- delay=100 duration=forever life=400 max=5 zone=point size=0,0 offset=3,-4\n";

// The dump test compares printed text with these sources character for character, so they must
// stay in the printer's own form, down to spacing, field order and the *2 for a repeated picture.
const char* const kAnimations = "set a class 3\nanim 50 img/a.png*2 img/b.png\nset b\nanim 40 img/b.png\n";

const char* const kSkeletons = "skeleton s\nbone root - 0 0\nbone tip root 10 -5\nanimation go 1500\n";

// One file format: how to build its bytes from source, how to load them, and how to tell that the
// good file is still in place. The name in file is also the one given to the reader, since the log
// line is searched for it.
struct Kind {
    const char* name;
    const char* file;
    fxc::Bytes (*build)(const std::string&);
    const char* source;
    std::function<bool(fxc::Bytes)> load;
    std::function<bool()> holdsTheGoodFile;
};

// The last function of an entry looks for something its source defines, such as the two groups of
// the particle text, so it fails if a refused load has emptied the manager.
std::vector<Kind> kinds() {
    return {
        {"particles", "ParticleEx/particle.bin", fxtest::particleFile, kParticles,
         [](fxc::Bytes b) { return qc::ExtendParticleDataManager::getInstance()->initWithBytes(b, "ParticleEx/particle.bin"); },
         [] { return qc::ExtendParticleDataManager::getInstance()->getGroupCount() == 2; }},
        {"animations", "Scene/scene.config", fxtest::animationFile, kAnimations,
         [](fxc::Bytes b) { return qc::SceneCommonDataManager::getInstance()->initWithBytes(b, "Scene/scene.config"); },
         [] { return qc::SceneCommonDataManager::getInstance()->getSetCount() == 2; }},
        {"skeletons", "Skeleton/skeletons.bin", fxtest::skeletonFile, kSkeletons,
         [](fxc::Bytes b) { return qc::SkeletonDataManager::getInstance()->initWithBytes(b, "Skeleton/skeletons.bin"); },
         [] { return qc::SkeletonDataManager::getInstance()->findSkeleton("s") != nullptr; }},
    };
}

class EffectFiles : public EffectsFixture {};

TEST_F(EffectFiles, EveryTruncationIsRefusedAndTheLoadedDataStays) {
    for (const Kind& k : kinds()) {
        const fxc::Bytes good = k.build(k.source);
        ASSERT_TRUE(k.load(good)) << k.name;
        // Cuts the file at every length from one byte to one short of the whole. The good file is
        // loaded once before the loop, so each refusal must leave it standing.
        for (size_t n = 1; n < good.size(); ++n) {
            engine::logStartCapture();
            const bool loaded = k.load(fxc::Bytes(good.begin(), good.begin() + static_cast<long>(n)));
            const std::vector<std::string> lines = engine::logStopCapture();
            EXPECT_FALSE(loaded) << k.name << " cut at " << n;
            // Fatal, because the next line reads lines[0].
            ASSERT_EQ(lines.size(), 1u) << k.name << " cut at " << n;
            EXPECT_NE(lines[0].find(k.file), std::string::npos) << lines[0];
            EXPECT_TRUE(k.holdsTheGoodFile()) << k.name << " cut at " << n;
        }
        fxc::Bytes longer = good;
        // Bytes left over after a complete file are refused as well, not ignored.
        longer.push_back(0);
        EXPECT_FALSE(k.load(longer)) << k.name << " with a trailing byte";
        EXPECT_TRUE(k.holdsTheGoodFile()) << k.name;
    }
}

TEST_F(EffectFiles, OutOfRangeFieldsAreRefused) {
    // Byte offsets of fields in the particle file built from kParticles.
    const fxc::Bytes good = fxtest::particleFile(kParticles);
    // The duration offset adds up the fields before it: 6 bytes ahead of the count, the count
    // itself, a 2-byte length and the 5 letters of spark, 2 more bytes, a 2-byte length and the 10
    // characters of img/tx.png, then 4 bytes of delay. That makes 33, and it shifts if the first
    // group's name or texture changes length.
    const size_t groupCount = 6, firstDuration = 6 + 2 + 2 + 5 + 2 + 2 + 10 + 4;
    const struct {
        const char* what;
        size_t at;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"group count past the limit", groupCount, {0x7f, 0xff}},
        {"negative group count", groupCount, {0xff, 0xfe}},
        {"duration -2", firstDuration, {0xff, 0xff, 0xff, 0xfe}},
        {"duration 0", firstDuration, {0, 0, 0, 0}},
        {"bad magic", 0, {'X'}},
    };
    ASSERT_TRUE(qc::ExtendParticleDataManager::getInstance()->initWithBytes(good, "ParticleEx/particle.bin"));
    for (const auto& c : cases) {
        fxc::Bytes bad = good;
        // Overwrites in place, so the file keeps its length and the refusal must come from the
        // value.
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<long>(c.at));
        EXPECT_FALSE(qc::ExtendParticleDataManager::getInstance()->initWithBytes(bad, "ParticleEx/particle.bin")) << c.what;
    }
    // Sanity of the offsets: the good file's first duration is 300 ms.
    EXPECT_EQ(good[firstDuration + 2] * 256 + good[firstDuration + 3], 300);
}

TEST_F(EffectFiles, DumpCompilesToTheSameBytes) {
    const fxc::Bytes particles = fxtest::particleFile(kParticles);
    std::vector<qc::ParticleGroupData> groups;
    std::string error;
    ASSERT_TRUE(fxc::decodeParticles(particles, groups, error)) << error;
    EXPECT_EQ(fxc::printParticles(groups), kParticles);
    EXPECT_EQ(fxtest::particleFile(fxc::printParticles(groups)), particles);

    std::vector<qc::AnimationSetData> sets;
    ASSERT_TRUE(fxc::decodeAnimations(fxtest::animationFile(kAnimations), sets, error)) << error;
    EXPECT_EQ(fxc::printAnimations(sets), kAnimations);

    std::vector<qc::SkeletonData> skeletons;
    ASSERT_TRUE(fxc::decodeSkeletons(fxtest::skeletonFile(kSkeletons), skeletons, error)) << error;
    EXPECT_EQ(fxc::printSkeletons(skeletons), kSkeletons);
}

TEST_F(EffectFiles, ParticleGroupRemovesItselfWhenItsLastParticleHasDied) {
    ASSERT_TRUE(qc::ExtendParticleDataManager::getInstance()->initWithBytes(fxtest::particleFile(kParticles), "p"));
    EXPECT_EQ(qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName("none"), nullptr);
    qc::ParticleGroup* spark = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName("spark");
    qc::ParticleGroup* trail = qc::ExtendParticleDataManager::getInstance()->createParticleGroupByName("trail");
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(trail, nullptr);
    // The groups leave the scene by themselves, and these references keep them valid for the
    // getParent checks that follow.
    engine::RefPtr<engine::Node> watchSpark(spark), watchTrail(trail);
    scene->addChild(spark);
    scene->addChild(trail);
    frames.step(5);
    EXPECT_EQ(trail->getActiveEmitterCount(), 0);
    frames.step(1);
    EXPECT_EQ(trail->getActiveEmitterCount(), 1); // its emitter starts at 100 ms
    // Brings the total to 29 frames, one short of the 0.5 s after which spark goes.
    frames.step(23); // 300 ms of emission + 200 ms of life = 30 frames
    EXPECT_EQ(spark->getParent(), scene.get());
    frames.step(1);
    EXPECT_EQ(spark->getParent(), nullptr);
    // Ten more seconds show that a group with an endless emitter stays until stopSystem; 24 frames
    // then cover its 400 ms of particle life.
    frames.step(600);
    EXPECT_EQ(trail->getParent(), scene.get());
    trail->stopSystem();
    frames.step(24); // its particles live 400 ms
    EXPECT_EQ(trail->getParent(), nullptr);
}

} // namespace
