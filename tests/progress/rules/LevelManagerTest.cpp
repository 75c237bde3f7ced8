/*
 * Plays wins and losses against a small set of chapters and checks stars, best scores, the
 * frontier level and chapter opening. The fixture installs chapters of 20, 30 and 40 levels and
 * restarts before each test. Most wins go through win(), which selects the level and then applies
 * the result. Tests that start from saved progress write the settings keys first and call
 * restart() so that the managers pick them up.
 */
#include "RulesFixture.h"

#include "board/grid/Level.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "progress/GameData.h"
#include "progress/LevelManager.h"
#include "progress/NewGameData.h"
#include "quillCore/SingletonT.h"
#include "support/LevelBuilder.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

engine::Settings* store() {
    return engine::Settings::getInstance();
}
LevelManager* levels() {
    return LevelManager::getInstance();
}
NewGameData* chapters() {
    return qc::SingletonT<NewGameData>::getInstance();
}

// Plays level n to a win as the win form applies it.
LevelManager::WinResult win(int n, int stars, int score) {
    // The level has to be selected first, because disposeLevelData() takes no level number and
    // applies the result to the current one.
    levels()->setCurLevel(n);
    return levels()->disposeLevelData(stars, score);
}

class LevelProgress : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // Chapter 2 needs 40 stars. The list {2, 21} supplies the debris levels and the text
        // "15,30,45" the hard ones.
        useGameData(chapterTables({20, 30, 40}, 40, {2, 21}, "15,30,45"));
        restart();
        chapters()->setCurSelectChapterType(ChapterType(0));
    }
};

} // namespace

TEST_F(LevelProgress, FreshInstallThenFirstWin) {
    EXPECT_EQ(levels()->getCurMaxLevel(), 1);
    EXPECT_EQ(levels()->getLevelStarCount(1), 0);
    const auto result = win(1, 2, 500);
    EXPECT_TRUE(result.newBestScore);
    EXPECT_EQ(result.gainedStars, 2);
    EXPECT_TRUE(result.frontierMoved);
    EXPECT_TRUE(chapters()->isStarsFlying());
    EXPECT_EQ(store()->getIntegerForKey("CurrentLevel", 0), 2);
    // Winning level 1 moves the frontier to 2, and the list runs up to the frontier, so a 0 for
    // the unplayed level 2 follows.
    EXPECT_EQ(store()->getStringForKey("LevelStars", ""), "2,0,");
    EXPECT_EQ(store()->getStringForKey("LevelScore", ""), "500,0,");
}

TEST_F(LevelProgress, StarsAndScoresOnlyGrowAndReplaysKeepTheFrontier) {
    // The rows run in order on the same progress, so each expectation builds on the rows before
    // it. Changing or moving one row affects the later ones.
    struct Step {
        int level, stars, score;
        int expectStars, expectBest, expectFrontier;
        bool expectDebris;
    } steps[] = {
        {1, 3, 900, 3, 900, 2, false},   {2, 1, 300, 1, 300, 3, true}, // frontier debris level: collected
        {1, 2, 1200, 3, 1200, 3, false}, // lower stars keep 3, better score is kept
        {2, 3, 100, 3, 300, 3, false},   // replayed debris level: nothing collected
        {3, 2, 400, 2, 400, 4, false},
    };
    for (const auto& s : steps) {
        const auto result = win(s.level, s.stars, s.score);
        EXPECT_EQ(levels()->getLevelStarCount(s.level), s.expectStars) << "level " << s.level;
        EXPECT_EQ(levels()->getLevelScore(s.level), s.expectBest) << "level " << s.level;
        EXPECT_EQ(levels()->getCurMaxLevel(), s.expectFrontier) << "level " << s.level;
        EXPECT_EQ(result.debrisCollected, s.expectDebris) << "level " << s.level;
    }
    // Level 2 was won twice, but only its first win, at the frontier, collected debris.
    EXPECT_EQ(chapters()->getCurDebrisCount(), 1);
    EXPECT_EQ(store()->getStringForKey("LevelStars", ""), "3,3,2,0,");
    EXPECT_EQ(store()->getStringForKey("LevelScore", ""), "1200,300,400,0,");
}

TEST_F(LevelProgress, LastLevelOfChapterWaitsForStars) {
    // Levels 1..19 won with 2 stars each: 38 stars, 40 needed for chapter 2.
    for (int n = 1; n <= 19; ++n)
        win(n, 2, 100);
    ASSERT_EQ(levels()->getCurMaxLevel(), 20);
    // One star here makes 39 in total, one short of 40, so the frontier stays on level 20 although
    // the level is won.
    auto last = win(20, 1, 100);
    EXPECT_FALSE(last.frontierMoved);
    EXPECT_FALSE(last.chapterOpened);
    EXPECT_EQ(levels()->getCurMaxLevel(), 20);

    // One more star anywhere in the opened chapters opens the next chapter on that win.
    auto better = win(5, 3, 100);
    // Level 5 rises from 2 to 3 stars, which brings the total to 40. The frontier moves from 20 to
    // 21 even though the win was on an earlier level.
    EXPECT_TRUE(better.chapterOpened);
    EXPECT_EQ(levels()->getCurMaxLevel(), 21);
    EXPECT_EQ(chapters()->getOpeningChapterNum(), 2);
    EXPECT_EQ(store()->getIntegerForKey("S_CurOpenChapterNum", 0), 2);
    EXPECT_TRUE(store()->getBoolForKey("S_OpenNewChapter", false));
    EXPECT_EQ(store()->getIntegerForKey("CurrentLevel", 0), 21);
}

TEST_F(LevelProgress, ChapterArithmeticWithCounts20_30_40) {
    // Chapter index 1 covers levels 21 to 50, so level 45 is its button 25 (45 - 20) and two
    // chapters are open.
    store()->setIntegerForKey("CurrentLevel", 45);
    restart();
    EXPECT_EQ(chapters()->getOpeningChapterNum(), 2);
    chapters()->setCurSelectChapterType(ChapterType(1));
    EXPECT_EQ(chapters()->getCurSelectChapterUnlockLvNum(), 25);
    // Passing -1 uses the selected chapter, here 1, giving 20 + 25 = 45. The next line names
    // chapter 2, which begins after 50 levels, so its button 1 is level 51.
    EXPECT_EQ(chapters()->getRealityLvBtnNum(25, -1), 45);
    EXPECT_EQ(chapters()->getRealityLvBtnNum(1, 2), 51);
    EXPECT_EQ(chapters()->getCurChapterLvNumByRealLv(45), 25);
    EXPECT_FALSE(chapters()->isLastOneLevel(-1));
    EXPECT_TRUE(chapters()->isLastOneLevel(30));

    // The win of level 45 is recorded for the map's star flight as button 25 of chapter 1.
    auto result = win(45, 3, 10);
    EXPECT_EQ(result.gainedStars, 3);
    // Chapter index 1 ends at level 50, so level 45 is not held back by the star requirement and
    // the frontier simply advances.
    EXPECT_EQ(levels()->getCurMaxLevel(), 46);
}

TEST_F(LevelProgress, LevelNumbersOutOfRangeAndMissingFiles) {
    levels()->setCurLevel(7);
    // Numbers outside the level range are refused before the current level changes, so it stays at
    // 7. Level 99 is in range and becomes current even though nothing can be loaded for it.
    EXPECT_EQ(levels()->getLevel(0), nullptr);
    EXPECT_EQ(levels()->getLevel(111), nullptr);
    EXPECT_EQ(levels()->getCurLevel(), 7);
    EXPECT_EQ(levels()->getLevel(99), nullptr); // the content has no level 99
    EXPECT_EQ(levels()->getCurLevel(), 99);
    EXPECT_EQ(levels()->getLevelStarCount(0), 0);
    EXPECT_EQ(levels()->getLevelStarCount(111), 0);
}

TEST_F(LevelProgress, HardLevelsFromTheTable) {
    // The neighbours 14, 16 and 46 show that only the listed numbers match, not a range around
    // them.
    for (int n : {14, 15, 16, 30, 45, 46})
        EXPECT_EQ(levels()->isHardMode(n), n == 15 || n == 30 || n == 45) << n;
}

TEST_F(LevelProgress, LossesCountUntilAWin) {
    levels()->addLoseCount();
    levels()->addLoseCount();
    EXPECT_EQ(levels()->getLoseCount(), 2);
    // Even the smallest win, one star and one point, clears the count.
    win(1, 1, 1);
    EXPECT_EQ(levels()->getLoseCount(), 0);
}

TEST_F(LevelProgress, ProgressSurvivesRestartAndDamagedKeysAreBounded) {
    win(1, 3, 700);
    win(2, 2, 600);
    restart();
    EXPECT_EQ(levels()->getCurMaxLevel(), 3);
    EXPECT_EQ(levels()->getLevelStarCount(1), 3);
    EXPECT_EQ(levels()->getLevelScore(2), 600);

    // Entries beyond the frontier are ignored; a frontier far beyond the last level is refused.
    store()->setStringForKey("LevelStars", "1,x,3,3,3,");
    // With the frontier at 3, the unreadable piece "x" counts as 0 stars for level 2, level 3
    // keeps its 3, and the pieces for levels 4 and 5 are not used.
    store()->setIntegerForKey("CurrentLevel", 3);
    restart();
    EXPECT_EQ(levels()->getLevelStarCount(2), 0);
    EXPECT_EQ(levels()->getLevelStarCount(3), 3);
    EXPECT_EQ(levels()->getLevelStarCount(4), 0);
    store()->setIntegerForKey("CurrentLevel", 2000000000);
    restart();
    // The upper bound is one past the last level, which leaves room for a frontier after every
    // level has been won.
    EXPECT_EQ(levels()->getCurMaxLevel(), LevelManager::kLevelCount + 1);
}

TEST_F(LevelProgress, LevelFilesOpenWithTheirHardFlag) {
    std::filesystem::create_directories(_dir + "export");
    LevelBuilder level = LevelBuilder::plain();
    level.addGoal(1, 10);
    // Both files are written from the same builder, so the differing hard flag checked below comes
    // from the level number and the table, not from the file.
    ASSERT_TRUE(level.writeFile(_dir + "export/level_15.bin"));
    ASSERT_TRUE(level.writeFile(_dir + "export/level_16.bin"));
    std::ofstream(_dir + "export/level_17.bin").close();          // empty
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before any level is loaded.
    std::ofstream(_dir + "export/level_18.bin") << "not a level"; // refused by the reader
    engine::FileUtils::getInstance()->addSearchPath(_dir, true);

    for (int n : {15, 16}) {
        // The caller owns the returned level, so the test wraps it at once.
        std::unique_ptr<Level> loaded(levels()->getLevel(n));
        ASSERT_NE(loaded, nullptr) << n;
        EXPECT_EQ(loaded->hardMode, n == 15) << n;
        EXPECT_EQ(levels()->getCurLevel(), n);
    }
    EXPECT_EQ(levels()->getLevel(17), nullptr);
    EXPECT_EQ(levels()->getLevel(18), nullptr);
    // A file that cannot be read still leaves its number as the current level.
    EXPECT_EQ(levels()->getCurLevel(), 18);
}
