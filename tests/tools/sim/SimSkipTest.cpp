// Quiet frames passed in one go change nothing a game shows: the same bot game (its start, waits
// at rest and after each swap, the final settle) played with skipping on and off ends with the same
// tally, state hash and frame count.
#include <gtest/gtest.h>

#include <string>

#include "SimBot.h"
#include "SimGame.h"

namespace {

struct Outcome {
    sim::BotTally tally;
    unsigned long frames = 0;
    unsigned long skipped = 0;
};

Outcome botGame(int level, long seed, sim::BotPolicy policy, bool skip) {
    sim::SimWorld world(LANTERNFALL_GAME_RESOURCES);
    world.setSkipQuietFrames(skip);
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

} // namespace
