// Shared set-up of the saved-state tests: a clean engine with a fresh writable directory per test
// (lftest::TestEnvironment), TZ=UTC so local calendar days are UTC days, the game clock pinned,
// every saved-state singleton reset, and helpers for restarting the loads, stepping frames,
// recording refresh events and installing small data tables.
#pragma once

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class StateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void resetGame();
    // A new process: managers forgotten, the store closed and reopened at the same directory,
    // then the loads in start-up order (GameData, LevelManager, NewGameData).
    void restart();

    // Seconds since the epoch of a UTC moment (month 1..12).
    static int64_t at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    static void setNow(int64_t seconds);
    static void advance(int64_t seconds);
    static int now();
    // Frames of 1/60 s through the director.
    static void runFrames(int frames);

    // Every refresh event raised from now on, in order (re-registered after restart()).
    void recordEvents();
    std::vector<std::string> _events;

    std::unique_ptr<lftest::TestEnvironment> _env;
};

// A table file in the packed "gamedata.bin" layout with tables 0..last; only the tables given get
// columns and rows. Cells are ints (kind 1) or texts (kind 0).
struct TableContent {
    int index;
    std::vector<int> kinds;
    std::vector<std::vector<std::pair<int, std::string>>> rows; // (int value, text value) per cell
};
bool installTables(const std::vector<TableContent>& tables);
