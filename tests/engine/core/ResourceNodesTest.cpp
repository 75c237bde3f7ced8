// Nodes built from files: atlases, picture sizes, particles; plus labels and the audio record.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/ImageInfo.h"
#include "engine/Plist.h"
#include "engine/base/Log.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Writes small input files into a temporary directory, loads them through the engine and checks
// the sprites, frames and particle systems that result. The fixture makes that directory a search
// path and runs an empty scene, so tests write a file first and then load it by its relative name.
// Broken input goes through refusedWithLogLine, which wraps the load in a log capture, and the
// stepper moves time on for particles. The label and audio tests need no written files; they check
// estimated sizes, the record of audio calls and the number of sounds held. Property list parsing
// is also tested directly, without the fixture.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        // The true flag puts this directory in front of the other search paths, so a file written
        // by a test is found before one of the same name elsewhere.
        FileUtils::getInstance()->addSearchPath(env.writableDir(), true);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void write(const std::string& name, const std::string& data) {
        size_t slash = name.find_last_of('/');
        // A name such as "img/p.png" needs its folder made first, because writing into a directory
        // that does not exist fails.
        if (slash != std::string::npos) FileUtils::getInstance()->createDirectory(env.writableDir() + name.substr(0, slash));
        // A failed ASSERT returns from this helper only. The test that called it is marked as
        // failed but carries on with its next line.
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(data, env.writableDir() + name));
    }
    // Puts the XML head and the plist element around the body, so a test supplies the inner dict
    // alone. A body with unclosed tags stays unclosed inside the wrapper.
    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x\">\n"
               "<plist version=\"1.0\">" + body + "</plist>\n";
    }
    // True when the load fails and exactly one captured log line contains the file name. Silence
    // and repeated reports both count as wrong, while lines that do not name the file are ignored.
    bool refusedWithLogLine(const std::string& file, const std::function<bool()>& load) {
        logStartCapture();
        bool ok = load();
        std::vector<std::string> lines = logStopCapture();
        size_t naming = 0;
        for (const std::string& l : lines)
            if (l.find(file) != std::string::npos) ++naming;
        return !ok && naming == 1;
    }

    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the stepper and outlives it.
    lftest::TestEnvironment env;
    lftest::FrameStepper stepper;
    Scene* scene = nullptr;
};

TEST_F(Resources, AtlasFramesAreReadWithTheirRectanglesAndTexture) {
    // The red frame sets all the optional keys and the blue one has just its rectangle, so the
    // same file also shows what an absent key means.
    write("bubbles.plist", plist(R"(<dict>
      <key>frames</key><dict>
        <key>bubbles/red.png</key><dict>
          <key>frame</key><string>{{2,4},{76,70}}</string>
          <key>rotated</key><true/>
          <key>offset</key><string>{1,-1}</string>
          <key>sourceSize</key><string>{80,80}</string>
        </dict>
        <key>bubbles/blue.png</key><dict><key>frame</key><string>{{80,0},{60,60}}</string></dict>
      </dict>
      <key>metadata</key><dict><key>textureFileName</key><string>bubbles.png</string></dict>
    </dict>)"));
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("bubbles.plist"));
    SpriteFrame* red = cache->getSpriteFrameByName("bubbles/red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getRect().origin, Vec2(2, 4));
    // The size is reported as the file has it, 76 by 70, and is not swapped although the frame is
    // marked as rotated.
    EXPECT_EQ(red->getRect().size, Size(76, 70));
    EXPECT_TRUE(red->isRotated());
    EXPECT_EQ(red->getOffset(), Vec2(1, -1));
    EXPECT_EQ(red->getOriginalSize(), Size(80, 80));
    EXPECT_EQ(red->getTextureName(), "bubbles.png");
    // No rotated key is the same as false.
    EXPECT_FALSE(cache->getSpriteFrameByName("bubbles/blue.png")->isRotated());

    Sprite* s = Sprite::createWithSpriteFrameName("bubbles/red.png");
    ASSERT_NE(s, nullptr);
    // The sprite takes the source size of 80 by 80, not the 76 by 70 rectangle in the atlas.
    EXPECT_EQ(s->getContentSize(), Size(80, 80));
    EXPECT_EQ(s->getPictureName(), "bubbles/red.png");
    Sprite* missing = Sprite::createWithSpriteFrameName("bubbles/none.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(76, 76));
    EXPECT_EQ(missing->getPictureName(), "bubbles/none.png");
}

TEST_F(Resources, MalformedAtlasesAreRefusedWithOneLineAndAddNothing) {
    // Pairs of file name and content. An empty content means the file is not written at all, which
    // is how missing.plist tests an absent file.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"missing.plist", ""},
        {"notxml.plist", "hello"},
        {"noframes.plist", plist("<dict><key>metadata</key><dict/></dict>")},
        {"badrect.plist", plist("<dict><key>frames</key><dict><key>a</key><dict><key>frame</key>"
                                "<string>{{1,2},{3}}</string></dict></dict></dict>")},
        {"negative.plist", plist("<dict><key>frames</key><dict><key>ok</key><dict><key>frame</key>"
                                 "<string>{{0,0},{4,4}}</string></dict><key>neg</key><dict><key>frame</key>"
                                 "<string>{{0,0},{-4,4}}</string></dict></dict></dict>")},
        {"unclosed.plist", plist("<dict><key>frames</key><dict>")},
        {"dangling.plist", plist("<dict><key>frames</key></dict>")},
    };
    for (const auto& file : bad) {
        SCOPED_TRACE(file.first);
        if (!file.second.empty()) write(file.first, file.second);
        EXPECT_TRUE(refusedWithLogLine(file.first, [&] {
            return SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file.first);
        }));
    }
    // negative.plist has a good frame "ok" ahead of the bad one, so a count of zero shows that a
    // refused file leaves none of its frames behind, not even those read before the fault.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

// A relative search path (a --resources given relative to the working directory) still finds the
// picture's size: the file is read by its name, not by the already resolved path.
TEST_F(Resources, PictureSizeThroughARelativeSearchPath) {
    // The length has to be given because the data contains zero bytes; building the string from
    // the pointer alone would stop at the first one.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x00\x64\0\0\0\x0a\x08\x06\0\0\0", 29);
    write("rel/img/strip.png", png);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(env.writableDir().c_str()), 0);
    // This replaces the whole list, including the absolute path from SetUp, so the picture can be
    // found only through "rel/" under the current directory.
    FileUtils::getInstance()->setSearchPaths({"rel/"});
    EXPECT_EQ(Sprite::create("img/strip.png")->getContentSize(), Size(100, 10));
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow. The size check above is an EXPECT, so a wrong size still gets here.
    ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(Resources, PictureSizesComeFromPngAndJpegHeaders) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x40\x08\x06\0\0\0", 29);
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x30\x00\x50\x03", 18);
    write("img/p.png", png);
    write("img/j.jpg", jpeg);
    // Keeps 20 of the 29 bytes, so the file exists and starts like a picture but its header is cut
    // off. It gets the same 76 by 76 as a file that is absent.
    write("img/broken.png", png.substr(0, 20));
    EXPECT_EQ(Sprite::create("img/p.png")->getContentSize(), Size(300, 64));
    EXPECT_EQ(Sprite::create("img/j.jpg")->getContentSize(), Size(80, 48));
    EXPECT_EQ(Sprite::create("img/broken.png")->getContentSize(), Size(76, 76));
    EXPECT_EQ(Sprite::create("img/absent.png")->getContentSize(), Size(76, 76));
    EXPECT_EQ(Sprite::create(""), nullptr);
    Size size;
    // The reader is told of 12 bytes out of 18, so it has to fail by the length it was given
    // instead of reading on to the size that lies further along in the buffer.
    EXPECT_FALSE(readImageSize(reinterpret_cast<const unsigned char*>(jpeg.data()), 12, &size));
}

TEST_F(Resources, ParticleSystemRemovesItselfWhenItsDurationHasElapsed) {
    write("particle/burst.plist", plist("<dict><key>duration</key><real>0.5</real>"
                                        "<key>maxParticles</key><integer>30</integer></dict>"));
    write("particle/forever.plist", plist("<dict><key>duration</key><real>-1</real></dict>"));
    ParticleSystemQuad* burst = ParticleSystemQuad::create("particle/burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getTotalParticles(), 30);
    burst->setAutoRemoveOnFinish(true);
    // Same file as burst but without auto-removal. It stops being active at the same time and
    // stays in the scene, which is why the child count drops from 3 to 2 and not to 1.
    ParticleSystemQuad* kept = ParticleSystemQuad::create("particle/burst.plist");
    ParticleSystemQuad* forever = ParticleSystemQuad::create("particle/forever.plist");
    scene->addChild(burst);
    scene->addChild(kept);
    scene->addChild(forever);
    // With 60 frames to the second, 0.5 s is 30 frames: after 29 all three are still there, and
    // the next one ends the burst.
    stepper.step(29);
    EXPECT_EQ(scene->getChildrenCount(), 3u);
    stepper.step(1);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_FALSE(kept->isActive());
    // Ten more seconds pass and the system with duration -1 is still active, so a negative
    // duration means no end.
    stepper.step(600);
    EXPECT_TRUE(forever->isActive());
    EXPECT_EQ(forever->getParent(), scene);

    write("particle/noduration.plist", plist("<dict><key>maxParticles</key><integer>3</integer></dict>"));
    // The duration is required: without it creation gives null, even though the rest of the file
    // is fine, and the refusal is logged once.
    EXPECT_TRUE(refusedWithLogLine("particle/noduration.plist", [] {
        return ParticleSystemQuad::create("particle/noduration.plist") != nullptr;
    }));
}

// Numbers in a particle file are outside data: out of range they are clamped, never converted as
// they are (1e300 into an int is undefined, and the sanitizer build would stop here).
TEST_F(Resources, ParticleNumbersOutOfRangeAreClamped) {
    // Too large a count ends at the maximum, while a hugely negative one and nan end at 0. A
    // duration of -1e300 or nan reads as endless, which shows as a negative value. The text "12.9"
    // is accepted as a number and cut down to 12.
    const struct {
        const char* maxParticles;
        const char* duration;
        int total;
        bool forever;
    } cases[] = {
        {"<real>1e300</real>", "<real>1e300</real>", ParticleSystem::kMaxTotalParticles, false},
        {"<real>-1e300</real>", "<real>-1e300</real>", 0, true},
        {"<real>nan</real>", "<real>nan</real>", 0, true},
        {"<string>12.9</string>", "<integer>2</integer>", 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxParticles);
        // The maxParticles text is used again for emitterType, so a second whole-number field
        // meets the same extremes. The lifespan is -1e300 in all cases.
        const std::string text = plist(std::string("<dict><key>duration</key>") + c.duration +
                                       "<key>maxParticles</key>" + c.maxParticles +
                                       "<key>particleLifespan</key><real>-1e300</real><key>emitterType</key>" +
                                       c.maxParticles + "</dict>");
        RefPtr<ParticleSystem> system(new ParticleSystem());
        // The RefPtr holds a reference of its own, so the one that came with new is given back
        // here. The system is then freed when the RefPtr goes out of scope at the end of the
        // round.
        system->release();
        ASSERT_TRUE(system->initWithText(text, "particle/range.plist"));
        EXPECT_EQ(system->getTotalParticles(), c.total);
        EXPECT_EQ(system->getDuration() < 0.f, c.forever) << system->getDuration();
        // -1e300 does not fit in a float, so a finite life shows that the value was limited before
        // it was stored.
        EXPECT_TRUE(std::isfinite(system->getLife()));
    }
}

TEST_F(Resources, LabelsKeepTheirTextAndEstimateTheirSize) {
    Label* ttf = Label::createWithTTF("120", "fonts/san.ttf", 45);
    ttf->enableOutline(Color4B(255, 255, 255, 255), 2);
    EXPECT_EQ(ttf->getString(), "120");
    EXPECT_EQ(ttf->getOutlineSize(), 2);
    // The width is an estimate of 0.6 of the font size per character plus the outline of 2 on both
    // sides: 3 * 27 + 4 = 85.
    EXPECT_NEAR(ttf->getContentSize().width, 3 * 45 * 0.6f + 4, 1e-3);
    ttf->setString("é\nab");  // widest line 2 code points, 2 lines
    EXPECT_NEAR(ttf->getContentSize().width, 2 * 45 * 0.6f + 4, 1e-3);
    // Each line counts as 1.2 times the font size and the outline is added once for the whole
    // label: 2 * 54 + 4 = 112.
    EXPECT_NEAR(ttf->getContentSize().height, 2 * 45 * 1.2f + 4, 1e-3);
    Label* digits = Label::createWithCharMap("fonts/num.png", 20, 28, '0');
    digits->setString("1234");
    // A character map has fixed cells, so four digits of 20 by 28 come to exactly 80 by 28.
    EXPECT_EQ(digits->getContentSize(), Size(80, 28));
    // A cell width of zero is refused with null.
    EXPECT_EQ(Label::createWithCharMap("fonts/num.png", 0, 28, '0'), nullptr);
}

TEST_F(Resources, AudioCallsAreRecordedInOrder) {
    // The ids are handed out from 1 here, so music is 1 and fx is 2. The record below depends on
    // that, as it writes the ids as numbers.
    int music = AudioEngine::play2d("music/x.mp3", true, 0.5f);
    int fx = AudioEngine::play2d("sounds/s.mp3");
    AudioEngine::setVolume(music, 0.1f);
    AudioEngine::stop(fx);
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PAUSED);
    // ERROR is the answer for an id whose sound is over, and the later pauseAll does not turn it
    // into PAUSED.
    EXPECT_EQ(AudioEngine::getState(fx), AudioEngine::AudioState::ERROR);
    EXPECT_EQ(AudioEngine::recordedCalls(),
              (std::vector<std::string>{"play2d music/x.mp3 loop=1 vol=0.5", "play2d sounds/s.mp3 loop=0 vol=1",
                                        "setVolume 1 0.1", "stop 2", "pauseAll"}));
}

// The simulator plays for hours: nothing the sound front keeps may grow with the sounds played.
TEST_F(Resources, AudioBookkeepingStaysAsSmallAsWhatPlays) {
    const int music = AudioEngine::play2d("music/x.mp3", true);
    for (int i = 0; i < 1000; ++i) AudioEngine::play2d("sounds/s.mp3");
    // Of 1001 sounds started, the looping music is the one left.
    EXPECT_EQ(AudioEngine::getSoundCount(), 1u) << "headless one-shots end as they start";
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PLAYING);
    AudioEngine::setLoop(music, false);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::ERROR) << "its last pass takes no time";

    // A backend whose one-shots last: the ended ones are swept without being asked about.
    struct Lasting : AudioBackend {
        // The set holds the ids still sounding. Erasing one from outside ends that sound without
        // telling AudioEngine, which can learn of it only by asking isPlaying.
        std::set<int> playing;
        void play(int id, const std::string&, bool, float) override { playing.insert(id); }
        void stop(int id) override { playing.erase(id); }
        void stopAll() override { playing.clear(); }
        void pause(int) override {}
        void resume(int) override {}
        void pauseAll() override {}
        void resumeAll() override {}
        void setVolume(int, float) override {}
        void setLoop(int, bool) override {}
        void preload(const std::string&) override {}
        void uncache(const std::string&) override {}
        void uncacheAll() override {}
        bool isPlaying(int id) const override { return playing.count(id) > 0; }
    };
    auto owned = std::make_unique<Lasting>();
    // Ownership moves to the engine in the next line, so this plain pointer is kept to reach the
    // set. It is valid only as long as the engine holds the backend.
    Lasting* backend = owned.get();
    AudioEngine::setBackend(std::move(owned));
    for (int i = 0; i < 5000; ++i) {
        const int id = AudioEngine::play2d("sounds/s.mp3");
        if (i % 10 != 0) backend->playing.erase(id);  // nine in ten end at once, one plays on
        // Ended sounds may pile up for a while, but not past twice the number still playing plus
        // 64. On the last round 500 are playing, so at most 1064 may be held, although 5000 were
        // started.
        EXPECT_LE(AudioEngine::getSoundCount(), 2 * backend->playing.size() + 64) << i;
    }
    AudioEngine::reset();
}

TEST_F(Resources, AudioRecordIsKeptOnlyWhenAskedAndBounded) {
    AudioEngine::setRecording(false);
    AudioEngine::play2d("sounds/s.mp3");
    AudioEngine::stopAll();
    EXPECT_TRUE(AudioEngine::recordedCalls().empty());
    AudioEngine::setRecording(true);
    logStartCapture();
    const size_t bound = AudioEngine::kMaxRecordedCalls;
    // One call more than the record can hold. With a bound of 100, stops 0 to 99 fill it;
    // recording stop 100 drops 0 to 49, which leaves 50 to 100, or 51 entries. The ids belong to
    // no sound, yet the calls are recorded all the same.
    for (size_t i = 0; i < bound + 1; ++i) AudioEngine::stop(static_cast<int>(i));
    const std::vector<std::string> lines = logStopCapture();
    const auto& record = AudioEngine::recordedCalls();
    ASSERT_EQ(record.size(), bound / 2 + 1);
    EXPECT_EQ(record.front(), "stop " + std::to_string(bound / 2)) << "the older half went";
    EXPECT_EQ(record.back(), "stop " + std::to_string(bound));
    // Dropping the older half is reported, once, so a shortened record can be told from a complete
    // one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("call record"), std::string::npos) << lines[0];
}

TEST(PlistTest, ValuesAndEntities) {
    PlistValue v;
    std::string why;
    ASSERT_TRUE(parsePlist("<plist><dict><key>a&amp;b</key><string>x &lt; y</string><key>n</key><integer>-3</integer>"
                           "<key>list</key><array><real>1.5</real><false/><string/></array></dict></plist>",
                           &v, &why))
        << why;
    EXPECT_EQ(v.find("a&b")->asString(), "x < y");
    EXPECT_EQ(v.find("n")->asNumber(), -3.0);
    // An ASSERT, because the next line indexes the array and must not run on a shorter one. The
    // empty string element counts as an entry like the others.
    ASSERT_EQ(v.find("list")->array.size(), 3u);
    // The call is given true, so an answer of false comes from the parsed element.
    EXPECT_FALSE(v.find("list")->array[1].asBool(true));
    // A hundred arrays are opened and none is closed: the parser must return false on such
    // nesting. The check after it shows that text behind the closing plist tag is refused too.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<array>";
    EXPECT_FALSE(parsePlist(deep, &v, &why));
    EXPECT_FALSE(parsePlist("<plist><dict/></plist> trailing", &v, &why));
}

} // namespace
