/*
 * Checks that the instance is made on first use, shared between calls, and made afresh after
 * destroyInstance.
 */
#include "quillCore/SingletonT.h"

#include <gtest/gtest.h>

namespace {
struct Counter {
    int value = 0;
};
} // namespace

TEST(SingletonT, CreatedOnFirstUseAndResetForTests) {
    using S = qc::SingletonT<Counter>;
    S::destroyInstance();
    EXPECT_FALSE(S::hasInstance());
    S::getInstance()->value = 5;
    EXPECT_EQ(S::getInstance()->value, 5);
    S::destroyInstance();
    EXPECT_EQ(S::getInstance()->value, 0);
}
