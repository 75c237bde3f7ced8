// Helper for the progress kill test: plays one kind of player action over and over through the
// real managers and the real settings store at argv[1], reporting each completed action on stdout
// as a raw int. It never stops by itself: the test kills it.
//   buy  buys a hammer for 7 coins and five lives for 100 coins, in turn, from a purse that
//        starts at kPurse; every coin spent must show up as stock.
//   win  wins the frontier level again and again (the chapters open on the way) and starts the
//        chain over at level 100; the frontier, both level lists and the chapters must agree.
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GameClock.h"
#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/LifeManager.h"
#include "progress/NewGameData.h"
#include "quillCore/SingletonT.h"

#include <cstring>
#include <unistd.h>

namespace {

constexpr int kPurse = 1000000000;
constexpr int kRestartLevel = 100;

bool report(int i) {
    return ::write(1, &i, sizeof i) == static_cast<ssize_t>(sizeof i);
}

int buy() {
    auto* store = engine::Settings::getInstance();
    auto* game = GameData::getInstance();
    game->load();
    auto* lives = qc::SingletonT<LifeManager>::getInstance();
    lives->load();
    if (!store->hasKey("KillPurse")) {
        engine::SettingsGroup group;
        game->setGold(kPurse);
        store->setIntegerForKey("KillPurse", kPurse);
    }
    for (int i = 1;; ++i) {
        if (i % 2)
            game->buyProp(PropSingleHammer, 7, 1);
        else
            lives->buyLifeByCoins();
        if (!report(i))
            return 4;
    }
}

int win() {
    auto* levels = LevelManager::getInstance();
    auto* chapters = NewGameData::getInstance();
    GameData::getInstance()->load();
    levels->load();
    chapters->load();
    for (int i = 1;; ++i) {
        if (levels->getCurMaxLevel() >= kRestartLevel) {
            engine::SettingsGroup group;
            for (int n = 1; n <= levels->getLevelCount(); ++n) {
                levels->setLevelStarCount(n, 0);
                levels->setLevelScore(n, 0);
            }
            levels->setCurMaxLevel(1);
            levels->save();
            chapters->autoSetChapter();
        }
        // The map selects the newest chapter before its frontier level is played.
        chapters->setCurSelectChapterType(static_cast<ChapterType>(chapters->getOpeningChapterNum() - 1));
        levels->setCurLevel(levels->getCurMaxLevel());
        levels->disposeLevelData(3, 1000 + levels->getCurMaxLevel());
        if (!report(i))
            return 4;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    engine::FileUtils::getInstance()->setWritablePath(argv[1]);
    engine::GameClock::setFixed(1772452800LL * 1000000); // 2026-03-02 12:00 UTC: one day, one reset
    if (engine::Settings::getInstance()->isVolatile())
        return 3;
    if (std::strcmp(argv[2], "buy") == 0)
        return buy();
    if (std::strcmp(argv[2], "win") == 0)
        return win();
    return 2;
}
