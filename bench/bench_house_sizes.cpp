// What a house costs by its size: generating it (the first time in a process
// and warm), and one run-scene frame in it, for houses of 6 x 6, 24 x 24 and
// 48 x 48 rooms made from the shipped cellar level. Only the player's room is
// switched on, so a frame should cost the same whatever the house's size.
//
// The first generation in a process is only measured once per process: run
//   bench_house_sizes --benchmark_filter='FirstGeneration/'
//   bench_house_sizes --benchmark_filter=FirstGenerationAfterMenu
// a few times each and take the figures as they come.
#include "ShippedContent.h"

#include "platform/GameObject.h"
#include "platform/content/Prototype.h"
#include "world/Map.h"
#include "world/MapManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace quillmere;

/// The shipped cellar with a grid of side x side rooms.
Level HouseOf(const platform::ContentLibrary& library, int side) {
    Level level = *library.FindRecord<Level>("cellar");
    level.gridSize = {side, side};
    return level;
}

/// Generates the house once into a fresh scene; returns the time DoStart took.
double GenerateOnce(platform::Engine& engine, platform::ContentLibrary& library, const Level& level) {
    engine.CreateEmptyScene(1, "run");
    engine.activeScene().CreateObject("Player").AddComponent<Player>();
    Map* map = engine.Instantiate(library.GetTemplate("house/House")).FindPath("House")->GetComponent<Map>();
    map->currentLevel = &level;
    const auto start = std::chrono::steady_clock::now();
    map->DoStart();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(map->roomsObjects.data());
    engine.FlushDestroyed();
    return seconds;
}

// The first generation this process makes: once, with nothing warmed up but
// the content records (loaded as at start-up).
void BM_FirstGeneration(benchmark::State& state) {
    bench::ShippedContent content(1);
    platform::Engine engine;
    const Level level = HouseOf(content.library, static_cast<int>(state.range(0)));
    for (auto _ : state) state.SetIterationTime(GenerateOnce(engine, content.library, level));
}
BENCHMARK(BM_FirstGeneration)->Arg(6)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first generation as a player meets it: after the menu has read every
// level's templates ahead (as the game does, one a frame, while the menu is up).
void BM_FirstGenerationAfterMenu(benchmark::State& state) {
    bench::ShippedContent content(1);
    platform::Engine engine;
    for (const Level* level : content.library.Records<Level>()) content.library.ReadAhead(level->TemplateNames());
    while (content.library.ReadAheadNext()) {
    }
    const Level level = HouseOf(content.library, static_cast<int>(state.range(0)));
    for (auto _ : state) state.SetIterationTime(GenerateOnce(engine, content.library, level));
}
BENCHMARK(BM_FirstGenerationAfterMenu)->Arg(6)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GenerateHouse(benchmark::State& state) {
    bench::ShippedContent content(1);
    platform::Engine engine;
    const Level level = HouseOf(content.library, static_cast<int>(state.range(0)));
    for (auto _ : state) state.SetIterationTime(GenerateOnce(engine, content.library, level));
    state.counters["rooms"] = static_cast<double>(level.gridSize.x * level.gridSize.y);
}
BENCHMARK(BM_GenerateHouse)->Arg(6)->Arg(24)->Arg(48)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the run scene in a house of the given side, walking right.
void BM_HouseLogicFrame(benchmark::State& state) {
    bench::ShippedContent content(7);
    const Level level = HouseOf(content.library, static_cast<int>(state.range(0)));
    {
        platform::Engine engine;
        engine.RegisterScene(1, "run", [&content](platform::Scene& scene) { content.library.BuildScene("run", scene); });
        MapManager& choice = engine.activeScene().CreateObject("MapManager").AddComponent<MapManager>();
        choice.choosedLvl = &level;
        engine.LoadSceneNow(1);
        bench::TimeWalkingFrames(state, engine);
    }
}
BENCHMARK(BM_HouseLogicFrame)->Arg(6)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
