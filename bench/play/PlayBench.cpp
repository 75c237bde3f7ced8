// bench_play: the level controller's costs with the full rules, headless at 1/60 s frames.
//   BM_SettledFrameUpdate  one frame update of a settled 9 x 9 board (target: median <= 2 us)
//   BM_PlayerMove          one swap until the board is settled again, cascades included
//   BM_ResolveBoard        a random position through turn processing and refill until at rest
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "SimBot.h"
#include "SimGame.h"
#include "SimResolve.h"
#include "board/grid/Level.h"
#include "play/LevelController.h"
#include "support/LevelBuilder.h"

namespace {

// A plain six-colour board with drop entrances along the top, started and settled.
struct SettledGame {
    sim::SimWorld world{LANTERNFALL_RESOURCES};
    std::unique_ptr<sim::SimGame> game;

    explicit SettledGame(long seed) { reset(seed); }

    void reset(long seed) {
        game.reset();
        game = std::make_unique<sim::SimGame>(world);
        LevelBuilder b = LevelBuilder::plain();
        b.setMoves(10000);
        b.goals = {{1, 1000000}}; // never reached: the game goes on
        srand48(seed);
        Level* level = new Level();
        qc::InputStream stream = b.stream();
        level->initWithLevelNumber(1, stream);
        std::string error;
        game->adopt(level, &error);
        game->start(&error);
    }
};

void BM_SettledFrameUpdate(benchmark::State& state) {
    SettledGame g(1);
    LevelController* c = g.game->controller();
    for (auto _ : state) {
        c->update(1.f / 60.f);
        benchmark::DoNotOptimize(c->isSettled);
    }
    state.counters["settled"] = c->isSettled ? 1 : 0;
}
BENCHMARK(BM_SettledFrameUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlayerMove(benchmark::State& state) {
    SettledGame g(1);
    long seed = 1;
    for (auto _ : state) {
        sim::SwapRequest swap;
        if (g.game->over() || !sim::chooseSwap(*g.game, sim::BotPolicy::Random, &swap)) {
            state.PauseTiming();
            g.reset(++seed);
            state.ResumeTiming();
            continue;
        }
        g.game->swap(swap);
        g.game->waitSettled();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerMove)->Unit(benchmark::kMicrosecond);

// Random positions, each new one made outside the timing, through `resolveOne`.
template <typename Resolve>
void resolveRandomBoards(benchmark::State& state, Resolve resolveOne) {
    srand48(11);
    int colours[81];
    for (auto _ : state) {
        state.PauseTiming();
        for (int& c : colours) c = static_cast<int>(lrand48() % 6) + 1;
        state.ResumeTiming();
        sim::ResolveResult result;
        std::string error;
        resolveOne(colours, &result, &error);
        benchmark::DoNotOptimize(result.waves);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ResolveBoard(benchmark::State& state) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    world.playForResultsOnly(); // as the resolve command plays
    resolveRandomBoards(state, [&](const int* colours, sim::ResolveResult* result, std::string* error) {
        sim::resolveBoard(world, colours, result, error);
    });
}
BENCHMARK(BM_ResolveBoard)->Unit(benchmark::kMicrosecond);

// The resolve command's way: one level and board, cleared for each position.
void BM_ResolveBoardReused(benchmark::State& state) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    world.playForResultsOnly();
    sim::Resolver resolver(world);
    resolveRandomBoards(state, [&](const int* colours, sim::ResolveResult* result, std::string* error) {
        resolver.resolve(colours, result, error);
    });
}
BENCHMARK(BM_ResolveBoardReused)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
