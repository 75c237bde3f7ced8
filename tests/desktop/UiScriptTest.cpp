/*
 * Checks the script parser on its own, with no app or window. UiScript::parse turns a text into a
 * list of UiStep values, or returns false with an error text. One test feeds it a script using the
 * whole step vocabulary and compares the fields each kind fills; the other feeds it broken scripts
 * and checks that the error starts with the right line number.
 */
#include "UiScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UiScriptTest, ReadsEveryStepKind) {
    const std::string script =
        "# a returning player\n"
        "until cover_1 5\n"
        "tap cover_1/bt1\n"
        "tap levels_1/or7/bt1#2\n"
        "swap 4,4 4,5\n"
        "wait 1.5\n"
        "until main_1\n"
        "expect main_1\n"
        "expect main_1/tb1 \"Level 3 \\\"x\\\"\"\n"
        "  key back  \n"
        "clock +3600\n"
        "screenshot /tmp/a.png\n"
        "\n"
        "host purchase ok\n"
        "quit\n";
    std::vector<UiStep> steps;
    std::string error;
    ASSERT_TRUE(UiScript::parse(script, &steps, &error)) << error;
    // Fifteen lines give thirteen steps: the comment and the blank line yield none, yet still
    // count in each step's line number.
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps[0].kind, UiStep::Kind::Until);
    EXPECT_EQ(steps[0].seconds, 5.0);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].form, "cover_1");
    EXPECT_EQ(steps[1].control, "bt1");
    EXPECT_EQ(steps[2].form, "levels_1");
    // The form ends at the first slash; later slashes and the #2 stay in the control path.
    EXPECT_EQ(steps[2].control, "or7/bt1#2");
    EXPECT_EQ(steps[3].kind, UiStep::Kind::Swap);
    // Packs the four cell numbers into one: 4,4 and 4,5 give 4445.
    EXPECT_EQ(steps[3].r1 * 1000 + steps[3].c1 * 100 + steps[3].r2 * 10 + steps[3].c2, 4445);
    EXPECT_EQ(steps[4].seconds, 1.5);
    EXPECT_EQ(steps[5].seconds, UiScript::kDefaultUntilSeconds);
    EXPECT_EQ(steps[6].kind, UiStep::Kind::ExpectForm);
    EXPECT_EQ(steps[7].kind, UiStep::Kind::ExpectText);
    // Only the outer quotes go; the backslashes inside are kept as written.
    EXPECT_EQ(steps[7].expected, "Level 3 \\\"x\\\"");
    EXPECT_EQ(steps[8].kind, UiStep::Kind::KeyBack);
    EXPECT_EQ(steps[8].text, "key back");
    EXPECT_EQ(steps[9].seconds, 3600.0);
    EXPECT_EQ(steps[10].path, "/tmp/a.png");
    EXPECT_EQ(steps[11].kind, UiStep::Kind::Host);
    EXPECT_EQ(steps[11].text, "host purchase ok");
    EXPECT_EQ(steps[12].kind, UiStep::Kind::Quit);
    EXPECT_EQ(steps[12].line, 15);
}

TEST(UiScriptTest, RefusesLinesThatAreNotSteps) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"tap bt1\n", "line 1"},
        {"wait 1\ntap cover_1/\n", "line 2"},
        {"swap 4,4 4,9\n", "line 1"},
        {"swap 4,4\n", "line 1"},
        {"wait -1\n", "line 1"},
        {"wait 1s\n", "line 1"},
        {"until cover_1 x\n", "line 1"},
        {"expect main_1/tb1 Level\n", "line 1"},
        {"key home\n", "line 1"},
        {"clock 60\n", "line 1"},
        {"quit now\n", "line 1"},
        {"jump main_1\n", "line 1"},
    };
    for (const auto& c : cases) {
        std::vector<UiStep> steps;
        std::string error;
        EXPECT_FALSE(UiScript::parse(c.script, &steps, &error)) << c.script;
        // rfind from position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
    }
}

} // namespace
