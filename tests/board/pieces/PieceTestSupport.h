// Shared by the piece tests: a recording level controller, made-up element records, and a board
// on a running scene so that actions advance as frames are stepped.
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
#include "support/FrameStepper.h"
#include "support/TestEnvironment.h"

#include <map>
#include <memory>
#include <vector>

namespace piecetest {

struct Goal {
    int id;
    bool complete;
};

class RecordingLevel : public LevelControl {
public:
    RecordingLevel() {
        form = engine::Node::create();
    }

    void addScore(int points) override { scores.push_back(points); }
    void onCandyAcquired(CandyAndTargetID kind) override { acquired.push_back(kind); }
    bool isGoalAttainment() override { return allReached; }
    int getTargetCount() override { return static_cast<int>(goals.size()); }
    int getTargetId(int index) override { return goals[index].id; }
    bool isTargetComplete(int index) override { return goals[index].complete; }
    engine::Node* getBattleForm() override { return formOpen ? form.get() : nullptr; }
    engine::Node* getTargetItemImage(int index) override {
        while (static_cast<int>(icons.size()) <= index) {
            engine::Node* icon = engine::Node::create();
            icon->setPosition(100.f + 80.f * icons.size(), 1100.f);
            form->addChild(icon);
            icons.emplace_back(icon);
        }
        return icons[index].get();
    }
    void updateTargetInfo() override { ++targetRefreshes; }
    void checkTask1ByItem(CandyAndTargetID kind) override { tasks.push_back(kind); }
    bool isLevelOver() override { return false; }
    void addMoves(int moves) override { movesAdded += moves; }

    int totalScore() const {
        int sum = 0;
        for (int s : scores) sum += s;
        return sum;
    }

    std::vector<Goal> goals;
    bool allReached = false;
    bool formOpen = true;
    engine::RefPtr<engine::Node> form;
    std::vector<engine::RefPtr<engine::Node>> icons;
    std::vector<int> scores;
    std::vector<int> acquired;
    std::vector<int> tasks;
    int targetRefreshes = 0;
    int movesAdded = 0;
};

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
        level = std::make_unique<RecordingLevel>();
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
    std::unique_ptr<RecordingLevel> level;
};

} // namespace piecetest
