// Shared by the matching tests: a level control that keeps the turn state (piece score, combos,
// moves, after-win) and records what it is told, and a board built from rows of cell tokens on a
// running scene, so that the swap and removal actions advance as frames are stepped.
#pragma once

#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/grid/LevelControl.h"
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

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace matchtest {

// A row of cell tokens padded with empty cells to nine.
inline std::string row(const std::string& tokens) { return lftest::padRow(tokens, "0"); }

inline const quill::Element* madeUpElement(int kind) {
    static std::map<int, quill::Element> records;
    quill::Element& e = records[kind];
    e.kind = kind;
    e.imageName = "piece_" + std::to_string(kind);
    if (kind >= 50 && kind <= 80) e.sound = "sounds/made_" + std::to_string(kind) + ".mp3";
    return &e;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Math::randomize(11);
        PieceArt::setElementLookup(madeUpElement);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        lftest::FakeLevelControl::Options options;
        options.keepTurnState = true;
        turn = std::make_unique<lftest::FakeLevelControl>(options);
    }
    void TearDown() override {
        if (board) board->setLevelControl(nullptr);
        turn.reset();
        level.reset();
        PieceArt::setElementLookup(nullptr);
        quill::RunDataManager::destroyInstance();
    }

    // The lowest rows of the board, top one first; the rows above are empty cells ("0" makes no
    // piece without the opening fill). exits are (row, col).
    Board* start(std::vector<std::string> lowRows, const std::vector<std::pair<int, int>>& exits = {}) {
        lftest::BoardRows rows;
        rows.lowRows = std::move(lowRows);
        rows.exits = exits;
        std::string error;
        board = lftest::startRowsBoard(rows, &level, scene, turn.get(), &error);
        EXPECT_NE(board, nullptr) << error;
        return board;
    }

    BoxSprite* at(int row, int col) { return board->getCandy(row, col); }

    // The lowest `count` rows of the pieces view, top one first, one string per row.
    std::vector<std::string> lowRows(int count) {
        std::istringstream all(BoardPrinter::pieces(*board));
        std::vector<std::string> lines;
        for (std::string line; std::getline(all, line);) lines.push_back(line);
        return std::vector<std::string>(lines.end() - count, lines.end());
    }

    bool played(const std::string& file) const { return lftest::wasPlayed(file); }

    void settle(double seconds = 2.0) { frames.stepSeconds(seconds); }

    lftest::TestEnvironment env;
    lftest::FrameStepper frames;
    engine::Scene* scene = nullptr;
    std::unique_ptr<lftest::FakeLevelControl> turn; // keeps the turn state, no goal panel
    std::unique_ptr<Level> level;
    Board* board = nullptr;
};

} // namespace matchtest
