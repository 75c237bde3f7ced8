// lanternfall-demo: starts the director headless, runs a scene with a few sprites running action
// sequences, a scheduled callback and an injected touch for a few simulated seconds at 1/60 s
// frames, and prints one line per event: "frame <n> t=<seconds> <what happened>".
// Usage: lanternfall-demo [--seconds S] (default 3).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Stays 0 until the loop in main starts, so lines printed during set-up carry frame 0 and t=0.000.
unsigned int g_frame = 0;  // the frame being run (1-based)

// The time is worked out from the frame number, not read from a clock, and matches the 1/60 s step
// that main gives mainLoop: frame 120 prints t=2.000.
void say(const std::string& what) {
    std::printf("frame %3u t=%.3f %s\n", g_frame, g_frame / 60.0, what.c_str());
}

std::string at(const Node* n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", n->getPositionX(), n->getPositionY());
    return buf;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    const char* const usage = "usage: lanternfall-demo [--seconds S]\n";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        // The value must follow as its own argument. A trailing --seconds fails the i + 1 < argc
        // test and ends in the last branch as a missing value.
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const char* value = argv[++i];
            seconds = std::strtod(value, &end);
            // end == value means that no number was found, and *end catches trailing text such as
            // "3x". Writing !(seconds > 0.0) instead of seconds <= 0.0 also refuses NaN. 600
            // itself is accepted.
            if (end == value || *end != '\0' || !(seconds > 0.0) || seconds > 600.0) {
                std::fprintf(stderr, "lanternfall-demo: bad value '%s' for --seconds (0-600)\n%s", value, usage);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
            ++i;  // accepted for the same command line as the desktop app; nothing is read
        } else {
            std::fprintf(stderr, "lanternfall-demo: unknown option or missing value '%s'\n%s", argv[i], usage);
            return 2;
        }
    }

    Director* director = Director::getInstance();
    director->setFrameSize(720, 1280);
    director->setDesignResolutionSize(720, 1280, ResolutionPolicy::FIXED_WIDTH);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    say("scene running, window " + std::to_string(int(director->getWinSize().width)) + " x " +
        std::to_string(int(director->getWinSize().height)));

    const char* names[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        Sprite* piece = Sprite::create(std::string("bubbles/") + names[i] + ".png");
        piece->setName(names[i]);
        piece->setPosition(38.f + 76.f * i, 38.f);
        scene->addChild(piece, i);
        // Staggers the pieces at 0, 0.25 and 0.5 s. Blue, the last one, moves until 1.0 s and ends
        // its two scalings at 1.4 s, well before the touch after frame 120 (2.0 s).
        float delay = 0.25f * i;
        piece->runAction(Sequence::create(
            DelayTime::create(delay), CallFunc::create([piece] { say(piece->getName() + " starts moving from " + at(piece)); }),
            EaseSineOut::create(MoveBy::create(0.5f, Vec2(0, 300))),
            CallFunc::create([piece] { say(piece->getName() + " arrived at " + at(piece)); }),
            ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.2f, 1.0f),
            CallFunc::create([piece] { say(piece->getName() + " bounced"); })));
    }

    Sprite* blue = static_cast<Sprite*>(scene->getChildByName("blue"));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Captures the raw pointer, so blue must be alive when a touch is dispatched; the main loop
    // looks it up by name first. The returned hit tells the dispatcher whether this listener
    // claims the touch.
    listener->onTouchBegan = [blue](Touch* touch, Event*) {
        Vec2 p = touch->getLocation();
        bool hit = blue->getBoundingBox().containsPoint(p);
        say(std::string("touch began at ") + at(blue) + (hit ? ": blue claims it" : ": missed"));
        if (hit) {
            // Said before RemoveSelf: removal with clean-up stops the sequence at once.
            blue->runAction(Sequence::create(FadeOut::create(0.3f), CallFunc::create([] { say("blue faded out, removed"); }),
                                             RemoveSelf::create()));
        }
        return hit;
    };
    listener->onTouchEnded = [](Touch* touch, Event*) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "touch ended at (%.1f, %.1f)", touch->getLocation().x, touch->getLocation().y);
        say(buf);
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, blue);

    // The scheduled callback holds a reference to this local, which therefore has to outlive every
    // mainLoop call below.
    int ticks = 0;
    scene->schedule([&ticks](float dt) {
        ++ticks;
        char buf[64];
        std::snprintf(buf, sizeof buf, "tick %d (dt %.3f)", ticks, dt);
        say(buf);
    }, 1.0f, "tick");

    // Adding 0.5 rounds to the nearest whole frame: 3 s gives 180. A tiny value such as 0.001 s
    // gives 0 frames, and the loop is then skipped.
    const unsigned int frames = static_cast<unsigned int>(seconds * 60.0 + 0.5);
    const unsigned int touchFrame = 120;  // inject between frames 120 and 121, after blue arrived
    for (g_frame = 1; g_frame <= frames; ++g_frame) {
        director->mainLoop(1.f / 60.f);
        // The lookup by name comes before blue is used, so a removed sprite is not touched. Began
        // and ended are sent with no mainLoop between them, so the fade cannot advance in between.
        // Runs shorter than 120 frames get no touch.
        if (g_frame == touchFrame && director->getRunningScene()->getChildByName("blue")) {
            Vec2 p = blue->getPosition();
            director->getEventDispatcher()->dispatchTouchBegan(0, p);
            director->getEventDispatcher()->dispatchTouchEnded(0, p);
        }
    }
    // The loop leaves the counter one past the last frame; stepping back stamps the closing line
    // with the last frame run, 180 for the default 3 s.
    --g_frame;
    say("done after " + std::to_string(director->getTotalFrames()) + " frames");
    // Comes last because the line above still asks the director for its frame total.
    Director::resetInstance();
    return 0;
}
