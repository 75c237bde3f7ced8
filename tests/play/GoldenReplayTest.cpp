// Pinned golden replays: content levels that between them use every feature of the board, each
// played from a fixed seed with a fixed list of swaps or by the bot, down to a hash of the final
// state (every board, every cell's three layers and own values, the goals, the score and moves)
// and the score. Any change that alters play changes one of these values; such a change updates
// the table on purpose and says why in its commit.
//
// To regenerate after such a change: LANTERNFALL_GOLDEN_PRINT=1 ./play_tests
// --gtest_filter='GoldenReplay.*' prints the table as it stands now.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimBot.h"
#include "SimGame.h"
#include "play/LevelController.h"

namespace {

struct GoldenCase {
    int level;
    long seed;
    // Either swaps ("r1,c1,r2,c2 ...", played as the simulator's run command plays them) or a bot
    // policy over `games` games on seeds seed, seed + 1, ...
    const char* swaps;
    const char* policy;
    int games;
    uint64_t hash; // run: the final state; bot: every game's final state, chained in order
    long score;    // run: the final score; bot: the sum of the games' scores
};

std::vector<sim::SwapRequest> parseSwaps(const std::string& text) {
    std::vector<sim::SwapRequest> swaps;
    size_t at = 0;
    while (at < text.size()) {
        sim::SwapRequest s{};
        int used = 0;
        if (std::sscanf(text.c_str() + at, " %d,%d,%d,%d%n", &s.r1, &s.c1, &s.r2, &s.c2, &used) != 4) break;
        swaps.push_back(s);
        at += static_cast<size_t>(used);
    }
    return swaps;
}

struct Outcome {
    uint64_t hash = 0;
    long score = 0;
};

Outcome replay(const GoldenCase& c) {
    sim::LevelSource source;
    std::string error;
    EXPECT_TRUE(sim::parseLevelArgument(std::to_string(c.level), &source, &error)) << error;
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    Outcome out;
    if (c.swaps) {
        sim::SimGame game(world);
        EXPECT_TRUE(game.load(source, c.seed, &error) && game.start(&error)) << error;
        game.playSwaps(parseSwaps(c.swaps));
        out.hash = sim::stateHash(game);
        out.score = game.controller()->score;
        return out;
    }
    const sim::BotPolicy policy = std::string(c.policy) == "random" ? sim::BotPolicy::Random : sim::BotPolicy::Greedy;
    sim::BotTally tally;
    for (int g = 0; g < c.games; ++g)
        EXPECT_TRUE(sim::playGame(world, source, c.seed + g, policy, &tally, &error)) << error;
    out.hash = tally.stateHashes;
    out.score = tally.score;
    return out;
}

// level, seed, swaps, policy, games, hash, score
const GoldenCase kGolden[] = {
#include "GoldenReplayTable.inc"
};

std::string rowText(const GoldenCase& c, const Outcome& o) {
    char line[256];
    std::snprintf(line, sizeof line, "{%d, %ld, %s%s%s, %s%s%s, %d, 0x%016" PRIx64 "ull, %ld},", c.level, c.seed,
                  c.swaps ? "\"" : "", c.swaps ? c.swaps : "nullptr", c.swaps ? "\"" : "", c.policy ? "\"" : "",
                  c.policy ? c.policy : "nullptr", c.policy ? "\"" : "", c.games, o.hash, o.score);
    return line;
}

TEST(GoldenReplay, PinnedFinalStatesAndScores) {
    const bool print = std::getenv("LANTERNFALL_GOLDEN_PRINT") != nullptr;
    for (const GoldenCase& c : kGolden) {
        const Outcome o = replay(c);
        if (print) std::printf("%s\n", rowText(c, o).c_str());
        EXPECT_TRUE(o.hash == c.hash && o.score == c.score)
            << "level " << c.level << " seed " << c.seed << (c.swaps ? " swaps " : " bot ")
            << (c.swaps ? c.swaps : c.policy) << ": play changed; if on purpose, the row is now\n"
            << rowText(c, o);
    }
}

} // namespace
