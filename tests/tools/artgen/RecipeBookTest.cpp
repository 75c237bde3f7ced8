/*
 * Checks how recipe text is split into items and templates before anything is drawn. Bodies are
 * stored as raw lines, so expressions and $ parameters are still unexpanded here, and load errors
 * must start with the file name and line. The comment rule is tested by itself because '#' also
 * begins a colour.
 */
#include "RecipeBook.h"

#include <gtest/gtest.h>

using artgen::RecipeBook;
using artgen::RecipeItem;

TEST(RecipeBook, ReadsItemsTemplatesAndComments) {
    RecipeBook book;
    std::string error;
    ASSERT_TRUE(book.loadText("t.art",
                              "# a comment\n"
                              "template dot c=#ffffff\n"
                              "  repeat i 0 2\n"
                              "    circle {$i*10} 5 3 fill=$c   # trailing comment\n"
                              "  end\n"
                              "end\n"
                              "atlas a.plist a.png prefix=bubbles/\n"
                              "frame one 10 10 use dot #ff0000\n"
                              "picture img/x.png 20 10\n"
                              "  use dot\n"
                              "end\n",
                              &error))
        << error;
    // The atlas, the frame and the picture are items, in source order; the template is kept apart
    // and found by name.
    ASSERT_EQ(book.items().size(), 3u);
    EXPECT_EQ(book.items()[0].type, RecipeItem::Type::Atlas);
    EXPECT_EQ(book.items()[0].prefix, "bubbles/");
    EXPECT_EQ(book.items()[1].name, "one");
    // A drawing written on the frame line itself becomes a body of one line, starting after the
    // size.
    ASSERT_EQ(book.items()[1].body.size(), 1u);
    EXPECT_EQ(book.items()[1].body[0].text, "use dot #ff0000");
    const artgen::Template* dot = book.findTemplate("dot");
    ASSERT_NE(dot, nullptr);
    // The three lines are repeat, circle and the inner end; the end that closes the template is
    // not stored.
    ASSERT_EQ(dot->body.size(), 3u);  // the nested repeat block stays inside the template
    // Only the comment is cut: the indentation and the three spaces before '#' remain.
    EXPECT_EQ(dot->body[1].text, "    circle {$i*10} 5 3 fill=$c   ");
}

TEST(RecipeBook, ReportsTheFailingLine) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"picture a.png 10 10\n  circle 1 1 1\n", "t.art:1:"},            // never closed
        {"\nframe f 10 10 use x\n", "t.art:2:"},                         // frame without atlas
        {"picture ../a.png 10 10 use x\n", "t.art:1:"},                  // leaves the output folder
        {"picture /abs.png 10 10 use x\n", "t.art:1:"},
        {"picture a.png 0 10 use x\n", "t.art:1:"},                      // empty picture
        {"picture a.png 10 99999 use x\n", "t.art:1:"},                  // too large
        {"\n\nwobble 1 2\n", "t.art:3:"},                                // unknown statement
        {"template t\nend\ntemplate t\nend\n", "t.art:3:"},              // defined twice
        {"picture a.png 10 10\n  text 1 1 5 \"open\n", "t.art:2:"},      // unclosed quote
    };
    // An unclosed block is reported at the line that opened it, a second definition at the
    // repeated one. Each case gets a new book, so names from one cannot clash with the next.
    for (const Case& c : cases) {
        RecipeBook book;
        std::string error;
        EXPECT_FALSE(book.loadText("t.art", c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(RecipeBook, CommentsNeverEatColoursOrQuotedText) {
    EXPECT_EQ(RecipeBook::stripComment("  # whole line"), "");
    EXPECT_EQ(RecipeBook::stripComment("fill #ec332d"), "fill #ec332d");
    // The '#' inside quotes stays and the one after them starts the comment; the space before it
    // is kept.
    EXPECT_EQ(RecipeBook::stripComment("text 1 1 9 \"a # b\" # note"), "text 1 1 9 \"a # b\" ");
}
