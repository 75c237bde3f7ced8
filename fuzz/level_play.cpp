// A level file read, started (opening fill, start pan) and played for a few moves by the random
// bot, frame by frame in the headless engine. Frames are capped well below the simulator's waits so
// that one input stays quick; a level that needs longer simply stops there.
#include <cstdlib>

#include "FuzzSupport.h"
#include "SimBot.h"
#include "SimGame.h"
#include "board/Level.h"
#include "play/LevelController.h"
#include "quillCore/InputStream.h"

namespace {
constexpr int kStartFrames = 600; // 10 s: six boards' pan and the first cascades
constexpr int kMoveFrames = 300;
constexpr int kMoves = 3;

bool runUntilAtRest(sim::SimWorld& world, sim::SimGame& game, int frames) {
    for (int f = 0; f < frames; ++f) {
        world.step();
        if (game.atRest()) return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    // One engine for the whole run (its set-up makes directories); the content gives pieces their
    // pictures and the element table, when LANTERNFALL_RESOURCES points at it.
    static sim::SimWorld world(std::getenv("LANTERNFALL_RESOURCES") ? std::getenv("LANTERNFALL_RESOURCES") : "");
    // A level whose opening fill can never come out line-free spends the level start's whole
    // budget before it is refused: well under a second in a normal build, many seconds with the
    // fuzzer's instrumentation. The budget is not what is fuzzed here, so it is small.
    LevelController::setOpeningFillAttemptLimit(20000);
    srand48(1);
    qc::InputStream in = qc::InputStream::fromBytes(fuzz::bytesOf(data, size));
    Level* level = new Level();
    if (!level->initWithLevelNumber(1, in)) {
        delete level;
        return 0;
    }
    {
        sim::SimGame game(world);
        std::string error;
        if (!game.adopt(level, &error) || !game.controller()->startLevel()) return 0;
        if (!runUntilAtRest(world, game, kStartFrames)) return 0;
        for (int move = 0; move < kMoves && !game.over(); ++move) {
            sim::SwapRequest swap;
            if (!sim::chooseSwap(game, sim::BotPolicy::Random, &swap)) break;
            game.swap(swap);
            if (!runUntilAtRest(world, game, kMoveFrames)) break;
        }
    }
    world.step(); // lets the autorelease pool take what the game left
    return 0;
}
