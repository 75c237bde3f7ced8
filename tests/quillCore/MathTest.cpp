#include "quillCore/Math.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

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

// A run of draws is lrand48 itself: the same numbers, and the draws after the run go on from
// where it stopped, for seeds around the edges of the 48-bit state.
TEST(Math, Rand48RunSkipsAsManyDrawsAsItIsTold) {
    for (unsigned long count : {0ul, 1ul, 2ul, 3ul, 80ul, 81ul, 1000ul, 65537ul}) {
        SCOPED_TRACE(count);
        srand48(7);
        for (unsigned long i = 0; i < count; ++i) lrand48();
        const long want = lrand48();
        const long wantAfter = lrand48();
        srand48(7);
        long got = 0;
        {
            Math::Rand48Run run;
            run.skip(count);
            got = run.next();
        }
        EXPECT_EQ(got, want);
        EXPECT_EQ(lrand48(), wantAfter); // the state handed back is past the skipped draws too
    }
}

TEST(Math, Rand48RunDrawsExactlyWhatLrand48Would) {
    for (long seed : {0L, 1L, 42L, 2147483647L, -1L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        std::vector<long> want;
        for (int i = 0; i < 5000; ++i) want.push_back(lrand48());
        srand48(seed);
        std::vector<long> got;
        {
            Math::Rand48Run run;
            for (int i = 0; i < 4000; ++i) got.push_back(run.next());
        }
        for (int i = 0; i < 1000; ++i) got.push_back(lrand48());
        EXPECT_EQ(got, want);
    }
}
