// Shared set-up of the progress-rules tests: a fresh writable directory and settings store per
// test, TZ=UTC, the game clock pinned, every singleton the rules touch reset, and helpers to pin
// the clock at a calendar moment, run scheduler frames and restart the game's saved-state loads.
#pragma once

#include <gtest/gtest.h>

#include "GameDataFile.h"

#include <cstdint>
#include <string>

class RulesTest : public ::testing::Test {
public:
    // Chapters of the given level counts (stars needed: 0, then `starsToOpen` each) and, optionally,
    // debris levels and hard levels.
    static GameDataFile chapterTables(const std::vector<int>& levelCounts, int starsToOpen,
                                      const std::vector<int>& debrisLevels = {},
                                      const std::string& hardLevels = "");

protected:
    void SetUp() override;
    void TearDown() override;

    // Seconds since the epoch of a UTC calendar moment (month 1..12).
    static int64_t at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    // Pins the game clock.
    static void setNow(int64_t seconds);
    static void advance(int64_t seconds);
    static int now();

    // Runs director frames of 1/60 s until the given time has passed on the scheduler (the game
    // clock does not move with them).
    static void runFor(double seconds);
    // One 0.5 s lives tick (plus a frame of slack).
    static void tickLives() { runFor(0.5 + 1.0 / 60); }

    // A new process: every manager forgotten, the store closed and reopened, then the saved-state
    // loads in start-up order (GameData, GuideManager, LevelManager, LifeManager, NewGameData,
    // PlayerClassify).
    void restart();
    static void resetSingletons();

    // Installs the tables as the packed "gamedata.bin" and builds the run-data records; restart()
    // builds them again, as a new process would.
    void useGameData(const GameDataFile& file);

    std::string _dir;
    std::vector<unsigned char> _gameData;
};
