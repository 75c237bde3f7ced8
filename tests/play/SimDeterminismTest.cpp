// The simulator's path (level file, seed, swaps chosen by the bot) replays bit for bit.
#include <gtest/gtest.h>

#include "SimBot.h"
#include "SimGame.h"
#include "support/LevelBuilder.h"
#include "support/TestEnvironment.h"

namespace {

// Each call builds its own world and game, so two runs share no state except what the process
// itself holds.
uint64_t playAndHash(const sim::LevelSource& source, long seed, int swaps) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    sim::SimGame game(world);
    std::string error;
    // EXPECT rather than ASSERT, since ASSERT's bare return does not compile in a function that
    // returns a value.
    EXPECT_TRUE(game.load(source, seed, &error)) << error;
    EXPECT_TRUE(game.start(&error)) << error;
    // swaps is an upper limit: the loop also ends when the game is over or the bot finds no swap.
    for (int i = 0; i < swaps && !game.over(); ++i) {
        sim::SwapRequest swap;
        if (!sim::chooseSwap(game, sim::BotPolicy::Greedy, &swap)) break;
        game.swap(swap);
        game.waitSettled();
    }
    // With no accepted swap, equal hashes would say nothing about replaying moves.
    EXPECT_GT(game.acceptedSwaps(), 0);
    return sim::stateHash(game);
}

TEST(SimDeterminism, SameSeedAndSwapsSameFinalState) {
    const std::string dir = lftest::TestEnvironment::makeTempDir("sim");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "level_3.bin";
    ASSERT_TRUE(LevelBuilder::plain().writeFile(path));
    sim::LevelSource source;
    std::string error;
    ASSERT_TRUE(sim::parseLevelArgument(path, &source, &error)) << error;
    EXPECT_EQ(source.number, 3);

    const uint64_t first = playAndHash(source, 7, 6);
    const uint64_t second = playAndHash(source, 7, 6);
    EXPECT_EQ(first, second);
    // Guards against a hash that ignores the seed, which would pass the equality above.
    EXPECT_NE(first, playAndHash(source, 8, 6));
    lftest::TestEnvironment::removeDir(dir);
}

TEST(SimArguments, LevelArgumentForms) {
    sim::LevelSource source;
    std::string error;
    EXPECT_TRUE(sim::parseLevelArgument("12", &source, &error));
    EXPECT_EQ(source.number, 12);
    // A bare number sets just the number and leaves bytes empty.
    EXPECT_TRUE(source.bytes.empty());
    EXPECT_FALSE(sim::parseLevelArgument("/nonexistent/level_4.bin", &source, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
