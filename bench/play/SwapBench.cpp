// The swap tests on a settled plain six-colour board, as the rest frame and the bot ask them.
//   BM_DeadBoardTest     Board::isNoMatch with a fresh swap picture (the board changed since)
//   BM_SwapChoice/0,1    sim::chooseSwap, random and greedy, with a fresh swap picture each time
// Each iteration changes one piece's kind and back, which leaves the board as it was and moves its
// version on, so that the kept picture is taken again as after a real move.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "SimBot.h"
#include "SimGame.h"
#include "board/grid/Board.h"
#include "board/grid/Level.h"
#include "play/LevelController.h"
#include "support/LevelBuilder.h"

namespace {

struct SettledBoard {
    sim::SimWorld world{LANTERNFALL_RESOURCES};
    sim::SimGame game{world};

    SettledBoard() {
        LevelBuilder b = LevelBuilder::plain();
        b.setMoves(10000);
        b.goals = {{1, 1000000}};
        srand48(1);
        Level* level = new Level();
        qc::InputStream stream = b.stream();
        level->initWithLevelNumber(1, stream);
        std::string error;
        game.adopt(level, &error);
        game.start(&error);
        game.waitAtRest();
    }

    // The board as it was, at a later version.
    void touch() {
        BoxSprite* p = game.board()->getCandy(0, 0);
        const CandyAndTargetID kind = p->kind;
        p->kind = kind == COLOR_1 ? COLOR_2 : COLOR_1;
        p->kind = kind;
    }
};

void BM_DeadBoardTest(benchmark::State& state) {
    SettledBoard s;
    Board* board = s.game.board();
    for (auto _ : state) {
        s.touch();
        benchmark::DoNotOptimize(board->isNoMatch());
    }
}
BENCHMARK(BM_DeadBoardTest)->Unit(benchmark::kMicrosecond);

void BM_SwapChoice(benchmark::State& state) {
    SettledBoard s;
    const sim::BotPolicy policy = state.range(0) == 0 ? sim::BotPolicy::Random : sim::BotPolicy::Greedy;
    for (auto _ : state) {
        s.touch();
        sim::SwapRequest swap;
        benchmark::DoNotOptimize(sim::chooseSwap(s.game, policy, &swap));
    }
}
BENCHMARK(BM_SwapChoice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
