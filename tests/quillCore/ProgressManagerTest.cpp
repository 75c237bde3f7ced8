// The chained score bar: a score passes down the segments, fills every one below it, stops at the
// one that holds it, and each segment's completion (a star) runs once however the score arrives.
#include "quillCore/ProgressManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"

#include "support/TestEnvironment.h"

namespace {

struct ScoreCase {
    const char* name;
    std::vector<int> scores; // given one after the other
    float fill[3];
    int stars;               // completions run, in segment order
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class ScoreBarChain : public ::testing::TestWithParam<ScoreCase> {
protected:
    void SetUp() override { ProgressManager::destroyInstance(); }
    void TearDown() override { ProgressManager::destroyInstance(); }
    lftest::TestEnvironment env;
};

TEST_P(ScoreBarChain, FillsAndStarsOnce) {
    const ScoreCase& sc = GetParam();
    ProgressManager* bars = ProgressManager::getInstance();
    std::vector<int> completions;
    const int bounds[4] = {0, 1000, 2000, 3000};
    std::vector<engine::RefPtr<qc::IProgress>> segments; // the bar's owner keeps its segments
    for (int k = 0; k < 3; ++k) {
        qc::IProgress* s = bars->create(qc::ProgressBar, "img/bar2.png", bounds[k], bounds[k + 1],
                                        [&completions, k] { completions.push_back(k + 1); });
        ASSERT_NE(s, nullptr);
        if (k) segments.back()->setNextHandler(s);
        else bars->setStartProgress(s);
        segments.emplace_back(s);
    }
    for (int score : sc.scores) bars->Run(score);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(segments[k]->getPercentage(), sc.fill[k]) << "segment " << k + 1;
    std::vector<int> expected;
    for (int k = 1; k <= sc.stars; ++k) expected.push_back(k);
    EXPECT_EQ(completions, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScoreBarChain,
    ::testing::Values(ScoreCase{"none", {0}, {0.f, 0.f, 0.f}, 0},
                      ScoreCase{"twoAndAHalf", {2500}, {100.f, 100.f, 50.f}, 2},
                      ScoreCase{"straightPastTheTop", {3500}, {100.f, 100.f, 100.f}, 3},
                      ScoreCase{"exactlyOnAMark", {1000}, {100.f, 0.f, 0.f}, 1},
                      // a star is never taken back nor given twice, and a lower score empties nothing
                      ScoreCase{"climbingInSteps", {400, 1200, 1200, 2100, 900}, {100.f, 100.f, 10.f}, 2}),
    [](const ::testing::TestParamInfo<ScoreCase>& i) { return std::string(i.param.name); });

} // namespace
