// The built effect files hold every animation, particle group and skeleton the game names,
// directly or through its data tables, and the compiler's dump of them round-trips.
#include "EffectsTestSupport.h"

#include "engine/FileUtils.h"
#include "progress/rundata/RDEffectData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/EditorDataManager.h"
#include "quillCore/SkeletonPlayer.h"

using fxtest::EffectsFixture;

namespace {

// Loads the built animation, particle, skeleton and game data files and checks that what the game
// refers to can be found in them. The constructor fills the managers, and the tests then look up
// fixed names, walk the data tables, follow the effect records and re-encode the effect files.
// Nothing is generated here, so the content has to be built first. That is why the tests assert
// the loaded flag before they touch any data.
class ContentEffects : public EffectsFixture {
protected:
    // The base fixture resets the three effect managers; the game data and run data singletons are
    // dropped here so that nothing from an earlier test remains. The chain stops at the first file
    // that fails to load, and initDatas runs after it because run data is set up once the tables
    // have been read.
    ContentEffects() {
        qc::EditorDataManager::destroyInstance();
        quill::RunDataManager::destroyInstance();
        loaded = qc::SceneCommonDataManager::getInstance()->initWithFile("Scene/scene.config") &&
                 qc::ExtendParticleDataManager::getInstance()->initWithFile("ParticleEx/particle.bin") &&
                 qc::SkeletonDataManager::getInstance()->initWithFile("Skeleton/skeletons.bin") &&
                 qc::EditorDataManager::getInstance()->initGameDataWithFile("gamedata.bin");
        quill::RunDataManager::getInstance()->initDatas();
    }
    // Runs before the base destructor, so run data goes first, then the game data, and the effect
    // managers last.
    ~ContentEffects() override {
        quill::RunDataManager::destroyInstance();
        qc::EditorDataManager::destroyInstance();
    }
    // Kept as a flag because a constructor cannot end the test with a fatal assertion; each test
    // body does that itself.
    bool loaded = false;
};

TEST_F(ContentEffects, EveryNamedSetGroupAndSkeletonIsThere) {
    ASSERT_TRUE(loaded) << "build the content target first";
    auto* catalogue = qc::SceneCommonDataManager::getInstance();
    const struct {
        const char* set;
        int count;
    } sets[] = {{"hailang", 12}, {"huanseqiu", 6}, {"xinloading", 3},      {"lihedonghua", 5},
                {"yinzhang", 2}, {"suoposui", 1},  {"xingxingbaoxiang", 1}};
    for (const auto& s : sets) {
        const qc::AnimationSetData* set = catalogue->getAnimationSet(s.set);
        ASSERT_NE(set, nullptr) << s.set;
        // The count has to match exactly, so adding an animation to one of these sets means
        // changing its number here too.
        EXPECT_EQ(set->animations.size(), static_cast<size_t>(s.count)) << s.set;
    }
    for (const char* group : {"get_in", "get_out", "get_target", "duye", "yingguang", "map_light_3", "move_vic",
                              "heart_use", "item_get", "tuowei", "zzz_lizi"})
        EXPECT_NE(qc::ExtendParticleDataManager::getInstance()->getParticleGroupData(group), nullptr) << group;

    qc::SkeletonPlayer* five = qc::SkeletonPlayer::createWithName("new_effects");
    ASSERT_NE(five, nullptr);
    EXPECT_FLOAT_EQ(five->getAnimationLength("5xiao"), 1.5f);
    EXPECT_NE(five->findBone("lizi"), nullptr);
}

TEST_F(ContentEffects, EveryAnimationTheTablesNameResolves) {
    ASSERT_TRUE(loaded) << "build the content target first";
    auto* tables = qc::EditorDataManager::getInstance();
    auto* catalogue = qc::SceneCommonDataManager::getInstance();
    int references = 0;
    // Tries table types 0 to 63. rangeCheck serves as the column limit, so a row is read until its
    // first column out of range.
    for (int t = 0; t < 64; ++t)
        for (int r = 0; r < tables->getDataCountByType(t); ++r)
            for (int c = 0; tables->rangeCheck(t, r, c); ++c) {
                const qc::AnimationID id = qc::AnimationID::fromList(tables->getVector<int>(t, r, c));
                // A cell whose list makes no animation id is passed over; only the others count as
                // references.
                if (id.isEmpty()) continue;
                ++references;
                EXPECT_NE(catalogue->getAnimation(id), nullptr)
                    << "table " << t << " row " << r << " col " << c << ": " << id.animClassId << "," << id.actionIndex;
            }
    // Guards against an empty pass: if the tables came up empty, the loop would check nothing and
    // still succeed.
    EXPECT_GT(references, 100);
}

TEST_F(ContentEffects, EveryEffectRecordNamesDataThatExists) {
    ASSERT_TRUE(loaded) << "build the content target first";
    auto* effects = quill::RunDataManager::getInstance()->getRunData<quill::RDEffectData>(quill::RunDataManager::Index_Effect);
    ASSERT_NE(effects, nullptr);
    auto* particles = qc::ExtendParticleDataManager::getInstance();
    // Every index below kCount must have a record, and the name in it must be a particle group in
    // the built file.
    for (int i = 0; i < quill::RDEffectData::kCount; ++i) {
        const quill::Effect* e = effects->getEffectByType(i);
        ASSERT_NE(e, nullptr);
        EXPECT_NE(particles->getParticleGroupData(e->name), nullptr) << "effect " << i;
    }
    for (int g = 0; g < quill::RDEffectData::kGroupCount; ++g)
        for (const quill::NewEffect& e : effects->getNewEffectGroup(g)) {
            // The parts are used in a fixed order: skeleton, its animation, one of its bones, and
            // a particle group. The skeleton has to exist before the next two can be asked of it,
            // hence the fatal check.
            qc::SkeletonPlayer* skeleton = qc::SkeletonPlayer::createWithName(e.parts[0]);
            ASSERT_NE(skeleton, nullptr) << e.parts[0];
            EXPECT_TRUE(skeleton->hasAnimation(e.parts[1])) << e.parts[1];
            EXPECT_NE(skeleton->findBone(e.parts[2]), nullptr) << e.parts[2];
            EXPECT_NE(particles->getParticleGroupData(e.parts[3]), nullptr) << e.parts[3];
        }
}

TEST_F(ContentEffects, DumpOfTheBuiltFilesCompilesToTheSameBytes) {
    ASSERT_TRUE(loaded) << "build the content target first";
    auto* files = engine::FileUtils::getInstance();
    std::string error;
    const fxc::Bytes anims = files->getDataFromFile("Scene/scene.config");
    std::vector<qc::AnimationSetData> sets;
    ASSERT_TRUE(fxc::decodeAnimations(anims, sets, error)) << error;
    // The decoded data is printed as source and compiled again, so a field that the printer or
    // parser drops shows up as a byte difference. The particle and skeleton files go through the
    // same steps.
    EXPECT_EQ(fxtest::animationFile(fxc::printAnimations(sets)), anims);
    const fxc::Bytes groups = files->getDataFromFile("ParticleEx/particle.bin");
    std::vector<qc::ParticleGroupData> g;
    ASSERT_TRUE(fxc::decodeParticles(groups, g, error)) << error;
    EXPECT_EQ(fxtest::particleFile(fxc::printParticles(g)), groups);
    const fxc::Bytes skeletons = files->getDataFromFile("Skeleton/skeletons.bin");
    std::vector<qc::SkeletonData> s;
    ASSERT_TRUE(fxc::decodeSkeletons(skeletons, s, error)) << error;
    EXPECT_EQ(fxtest::skeletonFile(fxc::printSkeletons(s)), skeletons);
}

} // namespace
