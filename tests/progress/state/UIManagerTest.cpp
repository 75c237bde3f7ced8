/*
 * Pins how UIManager keeps callables per event name and owner, and how raising an event behaves
 * when a callable changes the registrations.
 */
#include <gtest/gtest.h>

#include "quillCore/UIManager.h"

class UIManagerTest : public ::testing::Test {
protected:
    // The callables refer to locals of the test, so the registrations must not outlast it.
    void TearDown() override { qc::UIManager::destroyInstance(); }
};

TEST_F(UIManagerTest, CallsOwnersInAscendingOrderAndKeepsTheFirstRegistration) {
    auto* ui = qc::UIManager::getInstance();
    // Only the addresses matter. Array elements have ascending addresses, so owner 0 is called
    // before owner 2 although it registered later.
    int owners[3];
    std::vector<int> calls;
    ui->registerUIRefreshFunctionWithName("updateCoinUI", &owners[2], [&] { calls.push_back(2); });
    ui->registerUIRefreshFunctionWithName("updateCoinUI", &owners[0], [&] { calls.push_back(0); });
    ui->registerUIRefreshFunctionWithName("updateCoinUI", &owners[0], [&] { calls.push_back(99); });
    ui->registerUIRefreshFunctionWithName("updatePropsUI", &owners[1], [&] { calls.push_back(1); });
    ui->callUIRefreshFunctionsWithName("updateCoinUI");
    ui->callUIRefreshFunctionsWithName("nobody");
    EXPECT_EQ(calls, (std::vector<int>{0, 2}));
}

TEST_F(UIManagerTest, ACallableMayRemoveOthersWhileRaised) {
    auto* ui = qc::UIManager::getInstance();
    int owners[2];
    std::vector<int> calls;
    ui->registerUIRefreshFunctionWithName("e", &owners[0], [&] {
        calls.push_back(0);
        // Removing the running callable and a later one must not upset the loop: owner 1 is gone
        // before its turn, and the second raise finds nobody, so calls holds a single 0.
        ui->removeUIRefreshFunctionsByOwner(&owners[0]);
        ui->removeUIRefreshFunctionsByOwner(&owners[1]);
    });
    ui->registerUIRefreshFunctionWithName("e", &owners[1], [&] { calls.push_back(1); });
    ui->callUIRefreshFunctionsWithName("e");
    ui->callUIRefreshFunctionsWithName("e");
    EXPECT_EQ(calls, std::vector<int>{0});
    EXPECT_FALSE(ui->hasUIRefreshFunction("e", &owners[1]));
}
