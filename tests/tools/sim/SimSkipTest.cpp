// Quiet frames passed in one go change nothing a game shows: the same bot game (its start, waits
// at rest and after each swap, the final settle) played with skipping on and off ends with the same
// tally, state hash and frame count, and a resolved position with the same waves in as many frames.
// Leaving out the score numbers nobody looks at changes nothing either, and they are only left out
// then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimBot.h"
#include "SimGame.h"
#include "SimResolve.h"
#include "board/grid/Board.h"
#include "engine/Label.h"
#include "play/LevelController.h"

namespace {

struct Outcome {
    sim::BotTally tally;
    unsigned long frames = 0;
    unsigned long skipped = 0;
};

// Watched: as in the game's window, with the score numbers made (the simulator makes none).
Outcome botGame(int level, long seed, sim::BotPolicy policy, bool skip, bool watched = false) {
    sim::SimWorld world(LANTERNFALL_GAME_RESOURCES);
    world.setSkipQuietFrames(skip);
    world.setWatched(watched);
    sim::LevelSource source;
    source.number = level;
    Outcome out;
    std::string error;
    EXPECT_TRUE(sim::playGame(world, source, seed, policy, &out.tally, &error)) << error;
    out.frames = world.frames();
    out.skipped = world.skippedFrames();
    return out;
}

void expectSame(const Outcome& on, const Outcome& off) {
    EXPECT_GT(on.skipped, 0u) << "nothing was skipped: the case does not test the fast path";
    EXPECT_EQ(off.skipped, 0u);
    EXPECT_EQ(on.frames, off.frames);
    EXPECT_EQ(on.tally.games, off.tally.games);
    EXPECT_EQ(on.tally.wins, off.tally.wins);
    EXPECT_EQ(on.tally.movesUsed, off.tally.movesUsed);
    EXPECT_EQ(on.tally.score, off.tally.score);
    EXPECT_EQ(on.tally.movesLeft, off.tally.movesLeft);
    EXPECT_EQ(on.tally.timeouts, off.tally.timeouts);
    EXPECT_EQ(on.tally.unsettled, off.tally.unsettled);
    EXPECT_EQ(on.tally.noSwapEnds, off.tally.noSwapEnds);
    EXPECT_EQ(on.tally.stateHashes, off.tally.stateHashes);
}

// Game levels with different boards and obstacles: flows, treasure and balls, belts, links, two
// boards, infection, extra moves.
const int kLevels[] = {1, 15, 45, 56, 59, 62, 77, 88};

TEST(SimSkip, BotGamesEndAlikeWithAndWithoutSkipping) {
    for (int level : kLevels)
        for (sim::BotPolicy policy : {sim::BotPolicy::Random, sim::BotPolicy::Greedy}) {
            SCOPED_TRACE("level " + std::to_string(level) + (policy == sim::BotPolicy::Random ? " random" : " greedy"));
            expectSame(botGame(level, 3, policy, true), botGame(level, 3, policy, false));
        }
}

TEST(SimSkip, BotGamesEndAlikeWatchedStepByStepAndAsTheSimulatorPlaysThem) {
    for (int level : {1, 15, 59, 88}) {
        SCOPED_TRACE("level " + std::to_string(level));
        expectSame(botGame(level, 5, sim::BotPolicy::Greedy, true), botGame(level, 5, sim::BotPolicy::Greedy, false, true));
    }
}

// What a swap that clears a line shows in the frames after it: at most how many score numbers
// stood on the play form, and how many nodes on the board itself (its layers, the cell drawing,
// the swap's star and the cells' flashes).
struct Shown {
    int scoreNumbers = 0;
    size_t boardNodes = 0;
};

Shown shownAfterASwap(bool watched) {
    sim::SimWorld world(LANTERNFALL_GAME_RESOURCES);
    world.setWatched(watched);
    sim::SimGame game(world);
    sim::LevelSource source;
    source.number = 1;
    std::string error;
    EXPECT_TRUE(game.load(source, 3, &error) && game.start(&error)) << error;
    EXPECT_TRUE(game.waitAtRest());
    sim::SwapRequest request;
    EXPECT_TRUE(sim::chooseSwap(game, sim::BotPolicy::Greedy, &request));
    EXPECT_TRUE(game.swap(request).accepted);
    Shown most;
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        int labels = 0;
        if (engine::Node* form = game.controller()->getBattleForm())
            for (engine::Node* child : form->getChildren()) labels += dynamic_cast<engine::Label*>(child) != nullptr;
        most.scoreNumbers = std::max(most.scoreNumbers, labels);
        most.boardNodes = std::max(most.boardNodes, game.board()->getChildrenCount());
    }
    return most;
}

TEST(SimSkip, ShowingEffectsAreMadeOnlyWhereSomebodyLooks) {
    const Shown watched = shownAfterASwap(true), unwatched = shownAfterASwap(false);
    EXPECT_GT(watched.scoreNumbers, 0) << "a cleared line shows its score";
    EXPECT_EQ(unwatched.scoreNumbers, 0);
    // The same game either way: what is on the board beyond that is the star and the flashes.
    EXPECT_GT(watched.boardNodes, unwatched.boardNodes) << "the swap shows its star";
}

struct Resolved {
    std::vector<sim::ResolveResult> results;
    std::vector<unsigned long> frames;
    unsigned long skipped = 0;
};

// Random positions, each refilled from its own seed.
Resolved resolveBoards(bool skip) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    world.setSkipQuietFrames(skip);
    Resolved out;
    for (long board = 0; board < 12; ++board) {
        srand48(100 + board);
        int colours[81];
        for (int& c : colours) c = static_cast<int>(lrand48() % 6) + 1;
        const unsigned long before = world.frames();
        sim::ResolveResult result;
        std::string error;
        EXPECT_TRUE(sim::resolveBoard(world, colours, &result, &error)) << error;
        out.results.push_back(result);
        out.frames.push_back(world.frames() - before);
    }
    out.skipped = world.skippedFrames();
    return out;
}

TEST(SimSkip, ResolvedBoardsEndAlikeWithAndWithoutSkipping) {
    const Resolved on = resolveBoards(true), off = resolveBoards(false);
    EXPECT_GT(on.skipped, 0u);
    ASSERT_EQ(on.results.size(), off.results.size());
    for (size_t i = 0; i < on.results.size(); ++i) {
        SCOPED_TRACE("board " + std::to_string(i));
        EXPECT_EQ(on.results[i].waves, off.results[i].waves);
        EXPECT_EQ(on.results[i].timedOut, off.results[i].timedOut);
        EXPECT_EQ(on.frames[i], off.frames[i]);
    }
}

} // namespace
