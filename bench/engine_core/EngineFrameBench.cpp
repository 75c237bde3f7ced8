// One engine frame (Director::mainLoop at 1/60 s) with N nodes in the running scene, each running
// RepeatForever(Sequence(MoveBy, ScaleTo, RotateBy)). Target: 1,000 nodes in at most 50 us.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

void BM_FrameWithSequences(benchmark::State& state) {
    Director::resetInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::create("bench/piece.png");
        s->setPosition(static_cast<float>(i % 40) * 18.f, static_cast<float>(i / 40) * 18.f);
        scene->addChild(s);
        // Lengths that are not multiples of each other keep the steps at different phases.
        s->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.3f + 0.001f * (i % 7), Vec2(5, 3)),
                                                            ScaleTo::create(0.2f, 1.2f),
                                                            RotateBy::create(0.25f, 45.f))));
    }
    director->mainLoop(1.f / 60.f);  // drain the creation pool outside the timing
    for (auto _ : state) director->mainLoop(1.f / 60.f);
    state.counters["ns_per_node"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    Director::resetInstance();
}
BENCHMARK(BM_FrameWithSequences)->Arg(1000)->Arg(100)->Unit(benchmark::kMicrosecond);

// Creation and teardown of a node with an action: the per-piece cost when a board is built.
void BM_CreateNodeWithAction(benchmark::State& state) {
    Director::resetInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (auto _ : state) {
        Sprite* s = Sprite::create("bench/piece.png");
        scene->addChild(s);
        s->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(1, 1)), RemoveSelf::create()));
        s->removeFromParent();
    }
    director->mainLoop(1.f / 60.f);
    Director::resetInstance();
}
BENCHMARK(BM_CreateNodeWithAction);

} // namespace

BENCHMARK_MAIN();
