// The shops in the desktop app as a player meets them, through the UI driver and the in-process
// host: a coin pack bought after a failed and a cancelled attempt, the balance the same after a
// restart; a life for a watched video in the life shop, none for a video closed early.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "support/TestEnvironment.h"

namespace {

const char* const kApp = LANTERNFALL_DESKTOP_APP;

class ShopsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = lftest::TestEnvironment::makeTempDir("shops");
        // A first start that leaves a returning player (the first level left at once).
        const auto first = play("until cover_1\nwait 1\ntap cover_1/bt1\nuntil battleui_1 5\nquit\n");
        ASSERT_EQ(first.status, 0) << first.output;
    }
    void TearDown() override { lftest::TestEnvironment::removeDir(_dir); }

    lfdesktop::ProgramRun play(const std::string& text) {
        const std::string path = _dir + "script" + std::to_string(_scripts++) + ".txt";
        std::ofstream(path) << text;
        return lfdesktop::runProgram({kApp, "--headless", "--script", path, "--save", _dir + "save"});
    }
    void saveInt(const std::string& key, int value) {
        lftest::TestEnvironment::resetEngine();
        engine::FileUtils::getInstance()->setWritablePath(_dir + "save/");
        engine::Settings::getInstance()->setIntegerForKey(key, value);
        lftest::TestEnvironment::resetEngine();
    }

    std::string _dir;
    int _scripts = 0;
};

const char* const kToTheMenu = "until cover_1\nwait 1\ntap cover_1/bt1\nuntil main_1 5\nwait 1.5\n";

TEST_F(ShopsFlowTest, CoinPackBoughtOnceTheHostSaysYesAndKeptAfterARestart) {
    saveInt("Gold", 0);
    const auto run = play(std::string(kToTheMenu) +
                          "tap main_1/topbar/shopplus\nuntil shop_1 2\nwait 1\n"
                          "host purchase fail\ntap shop_1/tb1/or1#2/bt1\nwait 0.5\nexpect shop_1/tb1/or2/tb1 \"0\"\n"
                          "host purchase cancel\ntap shop_1/tb1/or1#2/bt1\nwait 0.5\nexpect shop_1/tb1/or2/tb1 \"0\"\n"
                          // goods row 3 of the shop table holds 5500 coins
                          "host purchase ok\ntap shop_1/tb1/or1#2/bt1\nwait 0.5\nexpect tips_3\n"
                          "expect shop_1/tb1/or2/tb1 \"5500\"\ntap tips_3/bt1\nwait 0.5\ntap shop_1/bt1\nwait 0.5\n"
                          "expect main_1/topbar/tb2 \"5500\"\nquit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto again = play(std::string(kToTheMenu) + "expect main_1/topbar/tb2 \"5500\"\nquit\n");
    EXPECT_EQ(again.status, 0) << again.output;
}

TEST_F(ShopsFlowTest, LifeShopGivesALifeForAWatchedVideoOnly) {
    saveInt("NLife", 0);
    saveInt("Gold", 0);
    const auto run = play(std::string(kToTheMenu) +
                          "tap main_1/tb1/or1#0/bt1\nuntil levels_1 5\nwait 2\n"
                          "tap levels_1/tb1/or7#0/or1#0/bt1\nuntil standby_1 2\nwait 0.5\ntap standby_1/bt2\n"
                          "until life_3 2\nwait 1\nexpect life_3/tb4 \"0\"\n"
                          "host video cancel\ntap life_3/bt4\nwait 9\nexpect life_3/tb4 \"0\"\n"
                          "host video finish\ntap life_3/bt4\nwait 9\nexpect life_3/tb4 \"1\"\n"
                          // short of coins for five lives: the small pack, then the coin shop
                          "tap life_3/bt2\nwait 0.6\nexpect bundle_1\ntap bundle_1/bt1\nwait 0.6\nexpect shop_1\n"
                          "tap shop_1/bt1\nwait 0.5\ntap life_3/bt1\nwait 0.6\nexpect standby_1\nquit\n");
    EXPECT_EQ(run.status, 0) << run.output;
}

} // namespace
