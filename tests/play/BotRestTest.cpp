// The level bot over the built content: it only looks for a swap once the board is at rest, so
// no game ends early while a reshuffle still moves, and every game comes to rest at its end with
// the last move's obstacle step done. A few games per level and policy keep it quick; the lab
// plays the long soak.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SimBot.h"
#include "SimGame.h"

namespace {

constexpr int kGamesPerPolicy = 3;

std::vector<int> contentLevels() {
    std::vector<int> levels;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(LANTERNFALL_RESOURCES) / "export";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        int n = 0;
        if (std::sscanf(entry.path().filename().string().c_str(), "level_%d.bin", &n) == 1 && n > 0) levels.push_back(n);
    }
    return levels;
}

sim::BotTally play(sim::SimWorld& world, int level, long seed, int games, sim::BotPolicy policy) {
    sim::LevelSource source;
    source.number = level;
    source.name = std::to_string(level);
    sim::BotTally tally;
    for (int g = 0; g < games; ++g) {
        std::string error;
        EXPECT_TRUE(sim::playGame(world, source, seed + g, policy, &tally, &error)) << "level " << level << ": " << error;
    }
    return tally;
}

// The games that showed the faults: a win on a dead board (level 6, seed 95) left its last
// step undone; a reshuffle still moving made the random bot give up with moves left (level 10,
// seed 12).
TEST(BotRest, KnownGamesEndAtRestAndPlayToTheEnd) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    const sim::BotTally six = play(world, 6, 95, 1, sim::BotPolicy::Greedy);
    EXPECT_EQ(six.unsettled, 0);
    const sim::BotTally ten = play(world, 10, 12, 1, sim::BotPolicy::Random);
    EXPECT_EQ(ten.noSwapEnds, 0);
    EXPECT_EQ(ten.unsettled, 0);
}

TEST(BotRest, EveryContentLevelEndsAtRest) {
    const std::vector<int> levels = contentLevels();
    ASSERT_FALSE(levels.empty());
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    for (int level : levels)
        for (sim::BotPolicy policy : {sim::BotPolicy::Greedy, sim::BotPolicy::Random}) {
            const sim::BotTally t = play(world, level, 1, kGamesPerPolicy, policy);
            const char* name = policy == sim::BotPolicy::Greedy ? "greedy" : "random";
            EXPECT_EQ(t.unsettled, 0) << "level " << level << " " << name;
            EXPECT_EQ(t.noSwapEnds, 0) << "level " << level << " " << name;
            EXPECT_EQ(t.timeouts, 0) << "level " << level << " " << name;
        }
}

} // namespace
