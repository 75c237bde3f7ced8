/*
 * Checks the recipe arithmetic from text to number and back to text. Evaluation reports success by
 * its return value and the reason for a refusal through the error string, and the pseudo-random
 * helpers must give the same value for the same seed.
 */
#include "Expression.h"

#include <gtest/gtest.h>

using artgen::Expression;

TEST(Expression, EvaluatesWithPrecedenceAndFunctions) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"38 + 2 * 3", 44},     {"(38 + 2) * 3", 120}, {"-4 - -2", -2},      {"7 % 4", 3},
        {"10 / 4", 2.5},        {"cos(60) * 2", 1},    {"min(3, max(1, 2))", 2}, {"floor(11 / 4)", 2},
        {"2 < 3", 1},           {"3 <= 2", 0},         {"1 + 1 == 2", 1},    {"(1 < 2) * 5", 5},
    };
    // The tolerance is for results such as cos(60) * 2, which reaches 1 only up to rounding; the
    // argument is in degrees.
    for (const Case& c : cases) {
        double v = 0;
        std::string error;
        ASSERT_TRUE(Expression::evaluate(c.text, &v, &error)) << c.text << ": " << error;
        EXPECT_NEAR(v, c.value, 1e-9) << c.text;
    }
}

TEST(Expression, RefusesBrokenInput) {
    // Each refusal must also leave a message, including the one for empty text.
    for (const char* text : {"1 / 0", "5 % 0", "2 +", "(1 + 2", "foo(1)", "sin(1, 2)", "3 3", "", "sqrt"}) {
        double v = 0;
        std::string error;
        EXPECT_FALSE(Expression::evaluate(text, &v, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Expression, RandomIsRepeatableAndInRange) {
    double a = 0, b = 0;
    // The error pointer may be null when the caller does not want the message.
    ASSERT_TRUE(Expression::evaluate("rnd(17)", &a, nullptr));
    ASSERT_TRUE(Expression::evaluate("rnd(17)", &b, nullptr));
    EXPECT_EQ(a, b);
    for (int seed = 0; seed < 200; ++seed) {
        double v = Expression::hashToUnit(seed);
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    EXPECT_NE(Expression::hashToUnit(1), Expression::hashToUnit(2));
}

TEST(Expression, FormatsShortAndExact) {
    EXPECT_EQ(Expression::format(38), "38");
    EXPECT_EQ(Expression::format(12.5), "12.5");
    // A value that rounds to zero loses its minus sign too.
    EXPECT_EQ(Expression::format(-0.00001), "0");
    EXPECT_EQ(Expression::format(-3.25), "-3.25");
}
