/*
 * Turns JSON resource lists into five ordered file lists and then loads them one file per frame,
 * checking both halves. The parsing tests use a local ResourceManager and read it back by kind.
 * The loader tests fill or leave empty the shared instance, since start() is given only a scene
 * and two callbacks. That shared instance is destroyed after each test, so files listed by one do
 * not reach the next.
 */
#include "screens/LoadResourceProcessor.h"
#include "screens/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "quillCore/ParticleDataManager.h"
#include "quillCore/SoundManager.h"
#include "support/TestEnvironment.h"

namespace {

using Lists = std::vector<std::vector<std::string>>; // plist, music, png, jpg, skeleton

// One row of the parsing table. The return value and the lists are expected separately, because a
// list with unusable parts is still accepted and keeps its good names.
struct ListCase {
    const char* what;
    const char* json;
    bool accepted;
    Lists lists;
};

class ResourceListTest : public ::testing::Test {
protected:
    // As a member it is built before the test body and destroyed after TearDown(), so it outlives
    // the singletons released there.
    lftest::TestEnvironment env;
    void TearDown() override {
        ResourceManager::destroyInstance();
        qc::ParticleDataManager::destroyInstance();
        qc::SoundManager::destroyInstance();
    }
    // Walks the kinds by their numeric value, so the expected tables depend on the order plist,
    // music, png, jpg, skeleton. Reordering the enum would break them.
    static Lists listsOf(const ResourceManager& r) {
        Lists out;
        for (int k = 0; k < ResourceManager::KindCount; ++k)
            out.push_back(r.getFiles(static_cast<ResourceManager::Kind>(k)));
        return out;
    }
};

TEST_F(ResourceListTest, KeysMissingOrNotArraysAreSkipped) {
    // A wrong key or entry costs only itself, but text that does not parse, or a top level that is
    // not an object, rejects the whole list. The row cut short has a complete p.png before the
    // break and must still leave png empty.
    const ListCase cases[] = {
        {"every key", R"({"plist":["a.plist"],"music":["m.mp3"],"png":["p.png","q.png"],"jpg":["j.jpg"],"skeleton":["s.bin"]})",
         true, {{"a.plist"}, {"m.mp3"}, {"p.png", "q.png"}, {"j.jpg"}, {"s.bin"}}},
        {"missing keys", R"({"png":["p.png"]})", true, {{}, {}, {"p.png"}, {}, {}}},
        {"non-array values", R"({"plist":"a.plist","music":{"x":1},"png":7,"jpg":["j.jpg"],"skeleton":null})", true,
         {{}, {}, {}, {"j.jpg"}, {}}},
        {"entries that are not names", R"({"png":["p.png",3,null,["x"],"q.png"]})", true, {{}, {}, {"p.png", "q.png"}, {}, {}}},
        {"names outside the resources", R"({"png":["../../etc/passwd","/abs.png","ok/fine.png",""]})", true,
         {{}, {}, {"ok/fine.png"}, {}, {}}},
        {"unknown keys", R"({"sound":["s.mp3"],"png":["p.png"]})", true, {{}, {}, {"p.png"}, {}, {}}},
        {"an array at the top", R"(["p.png"])", false, {{}, {}, {}, {}, {}}},
        {"not JSON", "png: p.png", false, {{}, {}, {}, {}, {}}},
        {"cut short", R"({"png":["p.png")", false, {{}, {}, {}, {}, {}}},
        {"empty", "", false, {{}, {}, {}, {}, {}}},
    };
    for (const ListCase& c : cases) {
        // A new manager for each row, because loading appends to what is already there.
        ResourceManager r;
        EXPECT_EQ(r.loadResourceConfigFromText(c.json, "case"), c.accepted) << c.what;
        EXPECT_EQ(listsOf(r), c.lists) << c.what;
    }
}

TEST_F(ResourceListTest, DeepNestingIsReadWithoutRunningOutOfStack) {
    // 200,000 levels of arrays beside a real list: the parser used to recurse once per level.
    const std::string deep(200000, '[');
    // The brackets balance, so the text is valid JSON. The jpg array holds only another array,
    // which is not a name, so jpg stays empty while png keeps p.png.
    const std::string text = R"({"png":["p.png"],"jpg":)" + deep + std::string(deep.size(), ']') + "}";
    ResourceManager r;
    EXPECT_TRUE(r.loadResourceConfigFromText(text, "deep"));
    EXPECT_EQ(listsOf(r), (Lists{{}, {}, {"p.png"}, {}, {}}));
    // Without the closing brackets the same depth has to end in a plain refusal.
    EXPECT_FALSE(r.loadResourceConfigFromText(R"({"png":)" + deep, "deep and cut short"));
}

TEST_F(ResourceListTest, SecondFileAppendsAndMissingFileAddsNothing) {
    ResourceManager r;
    ASSERT_TRUE(r.loadResourceConfigFromText(R"({"png":["a.png"]})", "one"));
    ASSERT_TRUE(r.loadResourceConfigFromText(R"({"png":["b.png"],"jpg":["c.jpg"]})", "two"));
    // Names of one kind stay in the order in which the texts were loaded.
    EXPECT_EQ(r.getFiles(ResourceManager::Png), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_FALSE(r.loadResourceConfig("no/such/resourceConfig.json"));
    // a.png, b.png and c.jpg: the failed load neither added to the lists nor cleared them.
    EXPECT_EQ(r.getTotalFileCount(), 3u);
}

TEST_F(ResourceListTest, LoaderTakesOneFilePerFrameInKindOrderThenCompletesAndLeaves) {
    ResourceManager* r = ResourceManager::getInstance();
    // The keys stand in the reverse of the kind order, so the sequence expected below can only
    // come from the kinds and not from the text.
    ASSERT_TRUE(r->loadResourceConfigFromText(
        R"({"skeleton":["s.bin"],"jpg":["j.jpg"],"png":["p1.png","p2.png"],"music":["m.mp3"],"plist":["a.plist"]})", "t"));
    const auto files = LoadResourceProcessor::collectFiles(*r);
    std::vector<std::string> order;
    for (const auto& f : files) order.push_back(f.second);
    EXPECT_EQ(order, (std::vector<std::string>{"a.plist", "m.mp3", "p1.png", "p2.png", "j.jpg", "s.bin"}));

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    std::vector<size_t> progress;
    int completions = 0;
    // Progress packs both numbers into one value, done * 100 + total, which stays readable while
    // the total is below 100. The third of six files gives 306.
    ResourceFrameLoader* loader = LoadResourceProcessor::start(
        scene, [&](size_t done, size_t total) { progress.push_back(done * 100 + total); }, [&] { ++completions; });
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    for (int frame = 1; frame <= 6; ++frame) {
        director->mainLoop(1.f / 60.f);
        EXPECT_EQ(progress.size(), static_cast<size_t>(frame)) << "one file per frame";
        // Completion comes in the same frame as the sixth file, not one frame later.
        EXPECT_EQ(completions, frame == 6 ? 1 : 0) << "frame " << frame;
    }
    EXPECT_EQ(progress.back(), 606u);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "the loader removes itself";
    // One more frame shows that completion is not reported again after the loader has left the
    // scene.
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ResourceListTest, NoFilesCompletesAtOnce) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    int completions = 0;
    // With nothing to load, the completion callback runs before start() returns, no node joins the
    // scene and the result is null. A caller has to be ready for both. The progress callback may
    // be null here.
    EXPECT_EQ(LoadResourceProcessor::start(scene, nullptr, [&] { ++completions; }), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
