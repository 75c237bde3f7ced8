// The bot's games spread over worker processes add up to exactly what one process plays: game k
// always on seed + k, whatever worker takes it and in whatever order the reports come back.
#include <gtest/gtest.h>

#include "BotRunner.h"

namespace {

// Runs the same bot games with different job counts and compares the tallies field by field. This
// helper fixes everything but level, policy and job count: nine games from seed 5, so games 0 to 8
// play seeds 5 to 13 however they are shared out.
sim::BotRunOptions optionsFor(int level, sim::BotPolicy policy, int jobs) {
    sim::BotRunOptions o;
    o.resources = LANTERNFALL_RESOURCES;
    o.source.number = level;
    o.source.name = std::to_string(level);
    o.games = 9;
    o.seed = 5;
    o.policy = policy;
    o.jobs = jobs;
    return o;
}

TEST(BotJobs, ManyJobsTallyWhatOneJobTallies) {
    for (const sim::BotPolicy policy : {sim::BotPolicy::Greedy, sim::BotPolicy::Cautious, sim::BotPolicy::Random}) {
        SCOPED_TRACE(static_cast<int>(policy));
        sim::BotRun one, many;
        std::string error;
        ASSERT_TRUE(sim::runBotGames(optionsFor(4, policy, 1), &one, &error)) << error;
        // Nine games don't divide evenly by four jobs, so unequal shares are covered too.
        ASSERT_TRUE(sim::runBotGames(optionsFor(4, policy, 4), &many, &error)) << error;
        EXPECT_EQ(one.jobs, 1);
        EXPECT_EQ(many.jobs, 4);
        const sim::BotTally &a = one.tally, &b = many.tally;
        EXPECT_EQ(a.games, 9);
        EXPECT_EQ(b.games, a.games);
        EXPECT_EQ(b.wins, a.wins);
        EXPECT_EQ(b.movesUsed, a.movesUsed);
        EXPECT_EQ(b.score, a.score);
        EXPECT_EQ(b.movesLeft, a.movesLeft);
        EXPECT_EQ(b.stars, a.stars);
        EXPECT_EQ(b.timeouts, a.timeouts);
        EXPECT_EQ(b.unsettled, a.unsettled);
        EXPECT_EQ(b.noSwapEnds, a.noSwapEnds);
        // Elapsed time differs from run to run, so it is only checked to be positive, not
        // compared.
        EXPECT_GT(b.seconds, 0.0);
    }
}

// The messages must match exactly, so error text that named a worker or the job count would fail
// here.
TEST(BotJobs, ALevelThatCannotLoadFailsTheSameWayOnEveryJobCount) {
    std::string one, many;
    sim::BotRun run;
    EXPECT_FALSE(sim::runBotGames(optionsFor(99999, sim::BotPolicy::Greedy, 1), &run, &one));
    EXPECT_FALSE(sim::runBotGames(optionsFor(99999, sim::BotPolicy::Greedy, 3), &run, &many));
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(many, one);
}

TEST(BotJobs, NeverMoreJobsThanGames) {
    sim::BotRunOptions o = optionsFor(1, sim::BotPolicy::Random, 8);
    // Replaces the helper's nine games, so eight requested jobs must come down to two, one per
    // game.
    o.games = 2;
    sim::BotRun run;
    std::string error;
    ASSERT_TRUE(sim::runBotGames(o, &run, &error)) << error;
    EXPECT_EQ(run.jobs, 2);
    EXPECT_EQ(run.tally.games, 2);
    EXPECT_GE(sim::availableCores(), 1);
}

} // namespace
