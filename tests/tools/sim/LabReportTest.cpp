// The lab report's figures from its counts: pass rate, attempts per win, the moves-left
// distribution, the best 5 % and the JSON that carries them, read back unchanged.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "LabReport.h"

namespace {

// Level 7, persona 0 and a budget of 20 are fixed here. Callers pass `used` and `left` that add up
// to 20, as in 5 and 15 or 20 and 0.
sim::LabGame game(int k, bool won, int used, int left, int score, int stars) {
    sim::LabGame g;
    g.level = 7;
    g.persona = 0;
    g.game = k;
    g.won = won;
    g.movesUsed = used;
    g.movesLeft = left;
    g.score = score;
    g.stars = stars;
    g.budget = 20;
    return g;
}

TEST(LabReport, FiguresFromTheCounts) {
    sim::LabReport r;
    r.firstLevel = r.lastLevel = 7;
    r.games = 40;
    // 40 games: 10 wins using 5..14 moves (left 15..6), 30 losses.
    for (int k = 0; k < 10; ++k) r.add(game(k, true, 5 + k, 15 - k, 1000 + k, 3));
    for (int k = 10; k < 40; ++k) r.add(game(k, false, 20, 0, 500, 1));
    const std::string json = sim::labJson(r);
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    ASSERT_FALSE(doc.HasParseError()) << json;
    const auto& p = doc["levels"][0]["personas"][0];
    EXPECT_EQ(doc["levels"][0]["level"].GetInt(), 7);
    EXPECT_FALSE(doc["levels"][0]["hard"].GetBool());
    EXPECT_STREQ(p["name"].GetString(), "greedy");
    EXPECT_EQ(p["games"].GetInt(), 40);
    EXPECT_EQ(p["wins"].GetInt(), 10);
    EXPECT_DOUBLE_EQ(p["passRate"].GetDouble(), 0.25);
    // 40 games over 10 wins is 4 attempts per win, the inverse of the 0.25 pass rate above.
    EXPECT_DOUBLE_EQ(p["attemptsPerWin"].GetDouble(), 4.0);
    EXPECT_EQ(p["best5Moves"].GetInt(), 6) << "best 5 % of 40 games = 2 games: 5 and 6 moves";
    // The wins score 1000 to 1009, 10045 together, and the losses 15000, so the mean is 25045 / 40
    // = 626.125 before rounding.
    EXPECT_NEAR(p["meanScore"].GetDouble(), (10 * 1000 + 45 + 30 * 500) / 40.0, 0.005); // two decimals
    EXPECT_EQ(p["stars"][1].GetInt(), 30);
    EXPECT_EQ(p["stars"][3].GetInt(), 10);
    const auto& left = p["movesLeftOnWins"];
    EXPECT_EQ(left["min"].GetInt(), 6);
    // The ten wins leave 6 to 15 moves, an even count. The median reported is the lower of the two
    // middle values, 10 and not 10.5 or 11.
    EXPECT_EQ(left["median"].GetInt(), 10);
    EXPECT_EQ(left["max"].GetInt(), 15);
    EXPECT_EQ(left["counts"].Size(), 10u);
    // The other personas played nothing: no wins, no attempts per win, no best 5 %.
    const auto& none = doc["levels"][0]["personas"][2];
    EXPECT_TRUE(none["attemptsPerWin"].IsNull());
    EXPECT_TRUE(none["best5Moves"].IsNull());

    sim::LabReport back;
    std::string error;
    // Comparing the second JSON text with the first covers the fields the JSON carries, so a field
    // that is written but not read back shows up here.
    ASSERT_TRUE(sim::parseLabJson(json, &back, &error)) << error;
    EXPECT_EQ(sim::labJson(back), json);
}

TEST(LabReport, BestFivePercentNeedsThatManyWins) {
    // The size of the best 5 % is rounded up to whole games, and the figure is the move count of
    // the slowest win among them. With too few wins to fill that group the result is -1, which the
    // JSON gives as null.
    sim::PersonaTally t;
    for (int k = 0; k < 100; ++k) t.add(game(k, k < 4, 9, 11, 0, 0));
    EXPECT_EQ(t.best5Moves(), -1) << "4 wins are fewer than the best 5 of 100 games";
    t.add(game(100, true, 3, 17, 0, 0));
    EXPECT_EQ(t.best5Moves(), -1) << "the best 5 % of 101 games are 6 games; 5 won";
    t.add(game(101, true, 4, 16, 0, 0));
    // 5 % of 102 games is 5.1, so 6 games count. Sorted, the wins are 3, 4, 9, 9, 9, 9 and the
    // sixth took 9 moves.
    EXPECT_EQ(t.best5Moves(), 9) << "6 wins: 3, 4 and four of 9 moves";
}

TEST(LabReport, MergeRefusesShardsOfDifferentLabs) {
    sim::LabReport a, b;
    a.firstLevel = b.firstLevel = 1;
    a.lastLevel = b.lastLevel = 5;
    a.games = b.games = 10;
    a.shards = b.shards = 2;
    a.shard = 1;
    b.shard = 1;
    sim::LabReport merged;
    std::string error;
    // Both reports are shard 1 of 2, so the refusal has to name the repeated shard.
    EXPECT_FALSE(sim::mergeLabReports({a, b}, &merged, &error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
    b.shard = 2;
    // The shard numbers now fit together, leaving the differing game count as the only reason to
    // refuse.
    b.games = 20;
    EXPECT_FALSE(sim::mergeLabReports({a, b}, &merged, &error));
    b.games = 10;
    EXPECT_FALSE(sim::mergeLabReports({a}, &merged, &error)) << "a shard is missing";
    EXPECT_TRUE(sim::mergeLabReports({a, b}, &merged, &error)) << error;
    // Valid JSON without the lab's own header fields is not accepted as an empty report.
    EXPECT_FALSE(sim::parseLabJson("{\"levels\":[]}", &merged, &error));
}

} // namespace
