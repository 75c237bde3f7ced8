// SimGame: one level played headless through the game's own entry points, shared by the
// simulator, the level bot and the tests. SimWorld is the engine they run in (a clean director
// with a running scene, resources from the given root); a SimGame loads a level (by number, as the
// game does, or from the bytes of a level file), seeds lrand48, starts it and lets it run frame by
// frame at 1/60 s; swaps go through Board::trySwapItem on the two pieces, as a finger drag does.
//
// Depends on: lf_test_support (TestEnvironment, LevelBuilder), the game (LevelController,
// HeadlessPlayLayer, Board, BoxSprite), the engine's director.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SimProps.h"

namespace engine {
class Scene;
}
namespace lftest {
class TestEnvironment;
}
class Board;
class HeadlessPlayLayer;
class Level;
class LevelController;

namespace sim {

constexpr float kFrame = 1.f / 60.f;
// No wait lasts longer than this many simulated seconds.
constexpr double kMaxWaitSeconds = 600.0;

class SimWorld {
public:
    explicit SimWorld(const std::string& resourceDir);
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    void step();
    // Quiet frames (engine::Director::skipQuietFrames): at most maxFrames of them passed in one
    // go, when skipping is on. In such a frame nothing but clocks, what actions draw from them
    // and the controller's idle time changes, and the controller is not settled: a wait for
    // "settled" or "at rest" that was not over after the last frame stays not over through them.
    int skipQuiet(int maxFrames);
    // `frames` frames, quiet ones passed in one go.
    void advance(int frames);
    // On by default (LANTERNFALL_SIM_NO_SKIP=1 in the environment turns it off): results are the
    // same either way, only slower without.
    void setSkipQuietFrames(bool on) { _skipQuiet = on; }
    bool skipsQuietFrames() const { return _skipQuiet; }
    // Whether anybody looks at the games (engine::Director::setWatched; on by default, as in the
    // game and the tests): effects that only show something are left out while nobody does, with
    // the same results.
    void setWatched(bool watched);
    // Whether a bot game ends by hashing its final state into BotTally::stateHashes (on by
    // default). Only the golden replays read that chain.
    void setHashStates(bool on) { _hashStates = on; }
    bool hashesStates() const { return _hashStates; }
    // The simulator's commands, which report only results: nobody watches and no state is hashed
    // (the state text and its hash cost a few per cent of a short game).
    void playForResultsOnly() {
        setWatched(false);
        setHashStates(false);
    }
    unsigned long frames() const { return _frames; }
    // Of frames(), those passed as quiet.
    unsigned long skippedFrames() const { return _skipped; }
    engine::Scene* scene() const { return _scene; }

private:
    std::unique_ptr<lftest::TestEnvironment> _env;
    engine::Scene* _scene = nullptr;
    unsigned long _frames = 0;
    unsigned long _skipped = 0;
    bool _skipQuiet = true;
    bool _hashStates = true;
};

// Where a level comes from: a number of the built content, or the bytes of a level file.
struct LevelSource {
    int number = 0;                  // level number (for bytes: parsed from a level_N.bin name, else 0)
    std::vector<unsigned char> bytes; // empty: load `number` through the level progress
    std::string name;                // for messages
};

// Reads a level argument: digits = a level number, anything else = a path to a level file (read
// whole, at most 4 MB). False with a reason when the file cannot be read.
bool parseLevelArgument(const std::string& arg, LevelSource* out, std::string* error);

struct SwapRequest {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
};

struct SwapOutcome {
    SwapRequest swap;
    bool asked = false;   // false: the level was over, timed out or a cell was off the board
    int code = 0;         // Board::canSwapCandy when asked
    bool accepted = false;
};

class SimGame {
public:
    explicit SimGame(SimWorld& world);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // srand48(seed), then loads the level. False with the reason when it cannot be loaded.
    bool load(const LevelSource& source, long seed, std::string* error);
    // A level already read (taken over), e.g. one made with LevelBuilder; srand48(seed) first is
    // the caller's business.
    bool adopt(Level* level, std::string* error);
    // startLevel (or the laid-out start), then frames until the start-up has finished and the
    // board is settled. False with a reason when the level does not start.
    bool start(std::string* error, bool openingFill = true);

    // Frames until the controller is settled (at least one frame). False on timeout.
    bool waitSettled();
    // Frames until the board is at rest (at least one frame): the controller settled and nothing
    // on the board moving, so a belt move or an infection a move set off is done. The run command
    // waits this way before each swap and before its report. False on timeout.
    bool waitAtRest();
    bool atRest() const;
    // The player's swap of the pieces in two cells, when touch would take it.
    SwapOutcome swap(const SwapRequest& request);
    // The run command's game: before each swap and after the last, the board comes to rest
    // (unless the level is over); a swap the level no longer takes is reported as not asked.
    std::vector<SwapOutcome> playSwaps(const std::vector<SwapRequest>& swaps);
    // Won, out of moves or timed out: no further swap is taken.
    bool over() const;

    bool won() const;
    bool outOfMoves() const;
    bool timedOut() const { return _timedOut; }
    int acceptedSwaps() const { return _accepted; }
    LevelController* controller() const { return _controller; }
    HeadlessPlayLayer* layer() const { return _layer; }
    Board* board() const;
    int levelNumber() const { return _levelNumber; }
    long seed() const { return _seed; }

private:
    SimWorld& _world;
    HeadlessPlayLayer* _layer = nullptr; // child of the world's scene
    LevelController* _controller = nullptr; // owned by the layer
    bool _timedOut = false;
    int _accepted = 0;
    int _levelNumber = 0;
    long _seed = 1;
};

// The final state as the simulator's JSON (one object, no newline) and its 64-bit FNV-1a hash.
// With `props`, the uses of props asked on the command line go in as "props" after "swaps";
// without, the object is the one the hash and the earlier reports know.
std::string stateJson(const SimGame& game, const std::vector<SwapOutcome>& swaps,
                      const std::vector<PropOutcome>* props = nullptr);
uint64_t stateHash(const SimGame& game);
// The boards as text, top row first.
std::string stateText(const SimGame& game);

} // namespace sim
