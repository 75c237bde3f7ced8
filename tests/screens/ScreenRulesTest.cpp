// The small rules of the menu and the map that a screenshot cannot show: the debris count and its
// red dot, the rows of level buttons and where the map's list starts.
#include <gtest/gtest.h>

#include "screens/UIFormLevelsMap.h"
#include "screens/UIFormMainMenu.h"

namespace {

TEST(ScreenRulesTest, DebrisCountAndRedDot) {
    struct Case {
        int collected;
        bool firstClaimed, secondClaimed;
        int shown;
        bool dot;
    };
    const Case cases[] = {
        {4, false, false, 4, false}, {5, false, false, 5, true},  {7, true, false, 2, false},
        {7, false, false, 5, true},  {10, true, false, 5, true}, {10, true, true, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quill::UIFormMainMenu::debrisShown(c.collected, c.firstClaimed), c.shown) << c.collected;
        EXPECT_EQ(quill::UIFormMainMenu::debrisDot(c.collected, c.firstClaimed, c.secondClaimed), c.dot) << c.collected;
    }
}

TEST(ScreenRulesTest, RowsOfLevelButtonsAndTheListStart) {
    EXPECT_EQ(quill::UIFormLevelsMap::rowCount(22), 6) << "buttons 23 and 24 of the last row are hidden";
    EXPECT_EQ(quill::UIFormLevelsMap::rowCount(20), 5);
    EXPECT_EQ(quill::UIFormLevelsMap::rowCount(0), 0);
    EXPECT_TRUE(quill::UIFormLevelsMap::startsAtTop(9, 20));
    EXPECT_FALSE(quill::UIFormLevelsMap::startsAtTop(10, 20));
}

} // namespace
