/*
 * Checks how paint text becomes colours and gradients. parseColor handles a single colour with its
 * modifiers, while parse also takes gradients and "none"; both return false and fill the error
 * string on bad input.
 */
#include "Paint.h"

#include <gtest/gtest.h>

using artgen::Paint;
using artgen::Rgba;

TEST(Paint, ColoursWithModifiers) {
    struct Case {
        const char* text;
        Rgba want;
    } cases[] = {
        {"#ff0000", {1, 0, 0, 1}},
        {"#00000080", {0, 0, 0, 128 / 255.0}},
        {"#000000+0.5", {0.5, 0.5, 0.5, 1}},
        {"#ffffff-0.25", {0.75, 0.75, 0.75, 1}},
        {"#ff0000@0.5", {1, 0, 0, 0.5}},
        {"#0000ff+1@0.2", {1, 1, 1, 0.2}},
    };
    for (const Case& c : cases) {
        Rgba got;
        std::string error;
        ASSERT_TRUE(Paint::parseColor(c.text, &got, &error)) << c.text << ": " << error;
        EXPECT_NEAR(got.r, c.want.r, 1e-6) << c.text;
        EXPECT_NEAR(got.g, c.want.g, 1e-6) << c.text;
        EXPECT_NEAR(got.b, c.want.b, 1e-6) << c.text;
        EXPECT_NEAR(got.a, c.want.a, 1e-6) << c.text;
    }
}

TEST(Paint, RefusesBadPaints) {
    for (const char* text : {"red", "#ff00", "#ff00001", "#gg0000", "#ff0000+2", "#ff0000*0.5", "#ff0000@",
                             "lin(0,0,1,1,#ff0000)", "lin(0,0,1,1,#ff0000,#00ff00", "rad(0,x,3,#ff0000,#000000)"}) {
        Paint p;
        std::string error;
        EXPECT_FALSE(Paint::parse(text, &p, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Paint, GradientsKeepTheirStops) {
    Paint p;
    std::string error;
    ASSERT_TRUE(Paint::parse("rad(38,38,40,#ffffff,#ec332d,#000000@0)", &p, &error)) << error;
    EXPECT_EQ(p.kind(), Paint::Kind::Radial);
    ASSERT_EQ(p.stops().size(), 3u);
    // The stop's own @0 modifier is kept, so a gradient can fade out.
    EXPECT_NEAR(p.stops()[2].a, 0, 1e-9);
    // Parsing into a used Paint replaces the earlier gradient.
    ASSERT_TRUE(Paint::parse("none", &p, &error));
    EXPECT_TRUE(p.isNone());
}
