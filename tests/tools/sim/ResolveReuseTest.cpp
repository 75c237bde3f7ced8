// The resolve command lays every position on one reused level and board: a position must come
// out exactly as it does on a board of its own, whatever came before it, and clearing must leave
// nothing of the last position on the board or in the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimGame.h"
#include "SimResolve.h"
#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "board/pieces/BoxSprite.h"
#include "engine/Scene.h"
#include "engine/base/RefPtr.h"
#include "play/LevelController.h"
#include "play/LevelStart.h"
#include "support/LevelBuilder.h"

namespace {

using Position = std::array<int, 81>;

Position positionOf(const char* digits) {
    Position p{};
    EXPECT_TRUE(sim::parseBoardLine(digits, p.data())) << digits;
    return p;
}

// Positions with a few waves each, one with a long cascade.
const char* const kPositions[] = {
    "450152205534144253100430305041432421552350552555303104013121110000210351134235113",
    "210432131224441150400100441425451245011204512352210550104101322115152202222101240",
    "143113151452554135332250131510115221341113530051351252454220231005414110122422551",
};

struct Outcome {
    int waves = -1;
    bool timedOut = false;
    std::string state; // the final board and score, as the run command reports them
    long nextDraw = 0; // the random draw that follows: the position took the same draws
    bool operator==(const Outcome& o) const {
        return waves == o.waves && timedOut == o.timedOut && state == o.state && nextDraw == o.nextDraw;
    }
};

Outcome resolveOn(sim::Resolver& resolver, const Position& position, long seed) {
    srand48(seed);
    sim::ResolveResult result;
    std::string error;
    Outcome out;
    EXPECT_TRUE(resolver.resolve(position.data(), &result, &error)) << error;
    out.waves = result.waves;
    out.timedOut = result.timedOut;
    if (const sim::SimGame* game = resolver.lastGame()) out.state = sim::stateJson(*game, {});
    out.nextDraw = lrand48();
    return out;
}

// The position on a level and board of its own.
Outcome resolveAlone(sim::SimWorld& world, const Position& position, long seed) {
    sim::Resolver fresh(world);
    return resolveOn(fresh, position, seed);
}

long seedOf(size_t index) { return 100 + static_cast<long>(index); }

size_t nodesUnder(const engine::Node* node) {
    size_t n = 1;
    for (const engine::Node* child : node->getChildren()) n += nodesUnder(child);
    return n;
}

TEST(ResolveReuse, APositionGivesWhatItGivesAloneAfterAnyOthers) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    std::vector<Position> positions;
    std::vector<Outcome> alone;
    for (size_t i = 0; i < std::size(kPositions); ++i) {
        positions.push_back(positionOf(kPositions[i]));
        alone.push_back(resolveAlone(world, positions.back(), seedOf(i)));
        ASSERT_GT(alone.back().waves, 0) << "position " << i << " should clear something";
    }
    // Every order of the three on one resolver (each reseeded as when alone).
    std::vector<size_t> order = {0, 1, 2};
    do {
        sim::Resolver reused(world);
        for (size_t k = 0; k < order.size(); ++k) {
            const size_t i = order[k];
            EXPECT_EQ(resolveOn(reused, positions[i], seedOf(i)), alone[i])
                << "position " << i << " as number " << k << " of its run";
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ResolveReuse, ARunTakesTheSameDrawsAsBoardsOfTheirOwn) {
    // The resolve command seeds nothing per position: the draws run on from one to the next, so
    // each position must take exactly as many as on a board of its own.
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    srand48(7);
    std::vector<int> ownWaves;
    for (const char* digits : kPositions) {
        sim::ResolveResult result;
        std::string error;
        ASSERT_TRUE(sim::resolveBoard(world, positionOf(digits).data(), &result, &error)) << error;
        ownWaves.push_back(result.waves);
    }
    const long ownNext = lrand48();

    srand48(7);
    sim::Resolver resolver(world);
    std::vector<int> reusedWaves;
    for (const char* digits : kPositions) {
        sim::ResolveResult result;
        std::string error;
        ASSERT_TRUE(resolver.resolve(positionOf(digits).data(), &result, &error)) << error;
        reusedWaves.push_back(result.waves);
    }
    EXPECT_EQ(reusedWaves, ownWaves);
    EXPECT_EQ(lrand48(), ownNext);
}

// Where in a cascade the last position is cut off.
struct CutOff {
    const char* when;
    bool (*reached)(Board& board);
};
const CutOff kCutOffs[] = {
    {"removed pieces still on their way out", [](Board& b) { return !b.getPendingRemoval().empty(); }},
    {"the refill falling into emptied cells",
     [](Board& b) { return b.getBoardState() != 0 && b.getPieces().size() < 81; }},
};

void clearMidCascadeThenResolve(const CutOff& cut) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    const Position cascade = positionOf(kPositions[2]);
    const Position next = positionOf(kPositions[0]);
    const Outcome nextAlone = resolveAlone(world, next, 5);

    LevelBuilder builder;
    builder.setMoves(1000);
    for (int c = 1; c <= 6; ++c) builder.addColor(c, 20);
    LevelBoard& laid = builder.addBoard(0, 0);
    laid.entrancesAlongTop();
    for (int i = 0; i < 81; ++i) laid.cell(i / 9, i % 9).piece = cascade[static_cast<size_t>(i)];
    Level level;
    qc::InputStream stream = builder.stream();
    ASSERT_TRUE(level.initWithLevelNumber(0, stream));
    Board* board = level.getBoard(0);
    EXPECT_TRUE(board->isClearOfPlay()) << "a board straight from the level reader";

    std::vector<engine::RefPtr<BoxSprite>> oldPieces;
    {
        sim::SimGame game(world);
        std::string error;
        ASSERT_TRUE(game.adopt(&level, &error)) << error;
        game.controller()->leaveLevelToCaller();
        ASSERT_TRUE(LevelStart::begin(game.controller(), false, &error)) << error;
        // Past the start-up pan and into the cascade.
        bool midCascade = false;
        for (int frame = 0; frame < 600 && !midCascade; ++frame) {
            world.step();
            midCascade = cut.reached(*board);
        }
        ASSERT_TRUE(midCascade) << "the cascade should be running";
        for (const auto& piece : board->getPieces()) oldPieces.emplace_back(piece.get());
        for (const auto& dying : board->getPendingRemoval()) oldPieces.emplace_back(dying.get());
    }
    board->clearForReuse();
    EXPECT_TRUE(board->isClearOfPlay());
    world.step(); // the autorelease pool drains
    EXPECT_EQ(world.scene()->getChildrenCount(), 0u) << "the play layer left the scene";
    for (const auto& piece : oldPieces) {
        EXPECT_EQ(piece->getParent(), nullptr);
        EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(piece->getReferenceCount(), 1u) << "only this test still holds a piece of the cleared board";
    }
    oldPieces.clear();
    const size_t drawing = nodesUnder(board);

    // The next position on it, the way the resolver lays it, comes out as on a board of its own.
    for (int i = 0; i < 81; ++i) board->cells[i / 9][i % 9].pieceId = next[static_cast<size_t>(i)];
    {
        srand48(5);
        sim::SimGame game(world);
        std::string error;
        ASSERT_TRUE(game.adopt(&level, &error)) << error;
        game.controller()->leaveLevelToCaller();
        ASSERT_TRUE(game.start(&error, false)) << error;
        EXPECT_EQ(game.controller()->pieceScore / 5, nextAlone.waves);
        EXPECT_EQ(sim::stateJson(game, {}), nextAlone.state);
        EXPECT_EQ(lrand48(), nextAlone.nextDraw);
    }
    board->clearForReuse();
    EXPECT_TRUE(board->isClearOfPlay());
    EXPECT_EQ(nodesUnder(board), drawing) << "the cell drawing is kept once, neither lost nor drawn twice";
}

TEST(ResolveReuse, ABoardClearedInTheMiddleOfACascadeIsAFreshOne) {
    for (const CutOff& cut : kCutOffs) {
        SCOPED_TRACE(cut.when);
        clearMidCascadeThenResolve(cut);
    }
}

} // namespace
