// Level starts and colour draws on hostile colour pools: what a level that can never start costs
// before it is refused, and what one colour costs from a pool that is nearly all other kinds.
//   BM_HopelessLevelStart     six boards of two colours: the whole opening-fill budget, then the
//                             refusal (target: well under 1 s)
//   BM_ColourFromSparsePool   one getRandNormalColorId from two colour entries among 520,000
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "SimGame.h"
#include "board/Level.h"
#include "engine/base/AutoreleasePool.h"
#include "play/LevelController.h"
#include "support/LevelBuilder.h"

namespace {

void BM_HopelessLevelStart(benchmark::State& state) {
    sim::SimWorld world(LANTERNFALL_RESOURCES);
    LevelBuilder b = LevelBuilder::plain();
    b.colors = {{1, 50}, {2, 50}};
    for (int id = 1; id < 6; ++id) b.addBoard(id, id).entrancesAlongTop();
    long attempts = 0;
    for (auto _ : state) {
        sim::SimGame game(world);
        srand48(1);
        Level* level = new Level();
        qc::InputStream stream = b.stream();
        level->initWithLevelNumber(1, stream);
        std::string error;
        game.adopt(level, &error);
        benchmark::DoNotOptimize(game.controller()->startLevel());
        attempts = game.controller()->openingFillAttempts;
    }
    state.counters["attempts"] = static_cast<double>(attempts);
}
BENCHMARK(BM_HopelessLevelStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ColourFromSparsePool(benchmark::State& state) {
    engine::AutoreleasePool pool;
    LevelBuilder b = LevelBuilder::plain();
    b.colors = {{1, 1}, {2, 1}};
    for (int kind = 20; kind < 36; ++kind) b.addColor(kind, 32767);
    Level level;
    qc::InputStream stream = b.stream();
    level.initWithLevelNumber(1, stream);
    srand48(3);
    for (auto _ : state) benchmark::DoNotOptimize(level.getRandNormalColorId());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColourFromSparsePool);

} // namespace
