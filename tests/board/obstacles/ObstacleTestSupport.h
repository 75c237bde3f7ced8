// Shared by the obstacle tests: a level control that keeps real goal counts (so that set-backs
// below zero and re-opened goals show), with a panel form holding the score label "tb7", and a
// board built from rows of cell tokens on a running scene.
#pragma once

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/grid/LevelControl.h"
#include "board/obstacles/ObstacleLogic.h"
#include "board/pieces/BoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "progress/rundata/RDElementData.h"
#include "progress/rundata/RunDataManager.h"
#include "quillCore/Math.h"
#include "support/BoardFromRows.h"
#include "support/BoardPrinter.h"
#include "support/FakeLevelControl.h"
#include "support/FrameStepper.h"
#include "support/LevelBuilder.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace obstacletest {

// Every kind gets a picture and a death animation (class 5); sources idle (class 6), infected
// pieces appear (class 7).
inline const quill::Element* madeUpElement(int kind) {
    static std::map<int, quill::Element> records;
    quill::Element& e = records[kind];
    e.kind = kind;
    e.imageName = "piece_" + std::to_string(kind);
    e.deathAni = qc::AnimationID(5, 0);
    if (kind == INFECTION_BLOCK) e.idleAni = qc::AnimationID(6, 0);
    if (kind == INFECTION_SON) e.appearAni = qc::AnimationID(7, 0);
    return &e;
}

class ObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Math::randomize(5);
        PieceArt::setElementLookup(madeUpElement);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        lftest::FakeLevelControl::Options options;
        options.countGoals = true;
        options.panel = lftest::FakeLevelControl::Panel::ScoreLabel;
        goals = std::make_unique<lftest::FakeLevelControl>(options);
        scene->addChild(goals->form);
    }
    void TearDown() override {
        if (board) board->setLevelControl(nullptr);
        goals.reset();
        level.reset();
        PieceArt::setElementLookup(nullptr);
        quill::RunDataManager::destroyInstance();
    }

    // The lowest rows of the board, top one first, each filled up with void cells to nine; the rows
    // above are void. exits and entrances
    // are (row, col). colours: the level's pool (empty: all six).
    Board* start(std::vector<std::string> lowRows, const std::vector<std::pair<int, int>>& exits = {},
                 const std::vector<int>& colours = {}, const std::vector<std::pair<int, int>>& entrances = {}) {
        lftest::BoardRows rows;
        rows.lowRows = std::move(lowRows);
        rows.pad = ".";
        rows.exits = exits;
        rows.entrances = entrances;
        rows.colours = colours;
        std::string error;
        board = lftest::startRowsBoard(rows, &level, scene, goals.get(), &error);
        EXPECT_NE(board, nullptr) << error;
        return board;
    }

    BoxSprite* at(int row, int col) { return board->getCandy(row, col); }

    // The lowest `count` rows of the live layers, top one first.
    std::vector<std::string> lowRows(int count, bool full = false) {
        std::istringstream all(full ? BoardPrinter::full(*board) : BoardPrinter::pieces(*board));
        std::vector<std::string> lines;
        for (std::string line; std::getline(all, line);) lines.push_back(line);
        return std::vector<std::string>(lines.end() - count, lines.end());
    }

    bool played(const std::string& file) const { return lftest::wasPlayed(file); }

    int countKind(int kind) {
        int n = 0;
        for (const auto& p : board->getPieces()) n += p->kind == kind;
        return n;
    }

    void settle(double seconds = 2.0) { frames.stepSeconds(seconds); }

    lftest::TestEnvironment env;
    lftest::FrameStepper frames;
    engine::Scene* scene = nullptr;
    std::unique_ptr<lftest::FakeLevelControl> goals; // counts its goals, panel with the score label
    std::unique_ptr<Level> level;
    Board* board = nullptr;
};

} // namespace obstacletest
