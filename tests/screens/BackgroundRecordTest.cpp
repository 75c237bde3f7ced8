#include "platform/ADs.h"

#include <gtest/gtest.h>

namespace {

class BackgroundRecordTest : public ::testing::Test {
protected:
    void TearDown() override { ADs::destroyInstance(); }
};

TEST_F(BackgroundRecordTest, TwoEntriesWithinASecondSetQuickReturnAndKeepTheFirstTime) {
    ADs* ads = ADs::getInstance();
    ads->recordBackground(1000.25);
    EXPECT_DOUBLE_EQ(ads->getAdMark(), 1000.25);
    EXPECT_FALSE(ads->isQuickReturn());
    EXPECT_TRUE(ads->isWentToBackground());
    ads->enterForeground();
    EXPECT_FALSE(ads->isWentToBackground());

    ads->recordBackground(1000.95);
    EXPECT_TRUE(ads->isQuickReturn());
    EXPECT_DOUBLE_EQ(ads->getAdMark(), 1000.25) << "the second entry must not move the recorded time";
    EXPECT_TRUE(ads->isWentToBackground());
}

TEST_F(BackgroundRecordTest, EntriesASecondApartMoveTheMark) {
    ADs* ads = ADs::getInstance();
    ads->recordBackground(500.0);
    ads->enterForeground();
    ads->recordBackground(501.0);
    EXPECT_FALSE(ads->isQuickReturn());
    EXPECT_DOUBLE_EQ(ads->getAdMark(), 501.0);
}

} // namespace
