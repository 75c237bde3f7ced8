// Settings store speed: one committed write of an int key, one read. The store lives in a fresh
// directory under $LANTERNFALL_BENCH_DIR (default: the current directory), so the figure is for
// the disk the program runs on.
#include "engine/FileUtils.h"
#include "engine/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct BenchStore {
    std::string dir;
    BenchStore() {
        const char* base = std::getenv("LANTERNFALL_BENCH_DIR");
        std::string tmpl = std::string(base && *base ? base : ".") + "/lf-bench-settings-XXXXXX";
        std::string buf = tmpl;
        if (::mkdtemp(&buf[0]))
            dir = buf;
        engine::FileUtils::getInstance()->setWritablePath(dir);
        engine::Settings::destroyInstance();
        engine::Settings* s = engine::Settings::getInstance();
        // A store of realistic size: the game keeps a few hundred keys.
        for (int i = 0; i < 300; ++i)
            s->setIntegerForKey("key" + std::to_string(i), i);
    }
    ~BenchStore() {
        engine::Settings::destroyInstance();
        for (const char* f : {"/settings.db", "/settings.db-wal", "/settings.db-shm"})
            ::unlink((dir + f).c_str());
        ::rmdir(dir.c_str());
    }
};

void BM_SettingsWriteInt(benchmark::State& state) {
    BenchStore store;
    engine::Settings* s = engine::Settings::getInstance();
    if (s->isVolatile())
        state.SkipWithError("store is volatile");
    int v = 0;
    for (auto _ : state)
        s->setIntegerForKey("Gold", ++v);
}
BENCHMARK(BM_SettingsWriteInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SettingsReadInt(benchmark::State& state) {
    BenchStore store;
    engine::Settings* s = engine::Settings::getInstance();
    s->setIntegerForKey("Gold", 42);
    const std::string key = "Gold";
    for (auto _ : state)
        benchmark::DoNotOptimize(s->getIntegerForKey(key, 0));
}
BENCHMARK(BM_SettingsReadInt)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
