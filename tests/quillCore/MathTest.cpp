#include "quillCore/Math.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Math, RandomStaysInHalfOpenRangeAndFollowsLrand48) {
    Math::randomize(42);
    for (int i = 0; i < 1000; ++i) {
        int v = Math::random(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
    }
    // The same seed gives the same draws as lrand48 itself: a + lrand48() % (b - a).
    Math::randomize(7);
    int a = Math::random(10);
    srand48(7);
    EXPECT_EQ(a, static_cast<int>(lrand48() % 10));
    EXPECT_EQ(Math::random(5, 5), 5) << "an empty range answers its start";
}
