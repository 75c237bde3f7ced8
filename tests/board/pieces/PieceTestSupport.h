// Shared by the piece tests: the fake level set up with goals the test marks reached and a panel
// with goal icons, made-up element records, and a board on a running scene so that actions advance
// as frames are stepped.
#pragma once

#include "board/grid/Board.h"
#include "board/grid/LevelControl.h"
#include "board/pieces/ColorBoxSprite.h"
#include "board/pieces/PieceArt.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/base/RefPtr.h"
#include "progress/rundata/RDElementData.h"
#include "quillCore/Math.h"
#include "support/FakeLevelControl.h"
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

#include <map>
#include <memory>
#include <vector>

namespace piecetest {

// Every kind gets a record with a picture and a death animation (class 5, action 0).
inline const quill::Element* madeUpElement(int kind) {
    static std::map<int, quill::Element> records;
    quill::Element& e = records[kind];
    e.kind = kind;
    e.imageName = "piece_" + std::to_string(kind);
    e.deathAni = qc::AnimationID(5, 0);
    return &e;
}

class BoardFixture {
public:
    BoardFixture() {
        Math::randomize(7);
        PieceArt::setElementLookup(madeUpElement);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        board = Board::create();
        scene->addChild(board);
        lftest::FakeLevelControl::Options options;
        options.panel = lftest::FakeLevelControl::Panel::GoalIcons;
        level = std::make_unique<lftest::FakeLevelControl>(options);
        board->setLevelControl(level.get());
        scene->addChild(level->form); // the panel runs its own actions only while on the scene
    }
    ~BoardFixture() {
        board->setLevelControl(nullptr);
        level.reset();
        PieceArt::setElementLookup(nullptr);
    }

    BoxSprite* put(CandyAndTargetID kind, int row, int col) {
        BoxSprite* piece = board->createBoxSprite(kind);
        if (piece) piece->setPos(row, col);
        return piece;
    }

    // Nodes on the board itself whose name starts with the given text.
    int boardChildrenNamed(const std::string& prefix) const {
        int n = 0;
        for (engine::Node* child : board->getChildren())
            if (child->getName().compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }

    lftest::TestEnvironment env;
    lftest::FrameStepper frames;
    engine::Scene* scene = nullptr;
    Board* board = nullptr;
    std::unique_ptr<lftest::FakeLevelControl> level; // goals set by the test, panel with goal icons
};

} // namespace piecetest
