// Generating a house: the rooms instantiated from their templates, the escape
// object, the set pieces and the HUD map, once the content is loaded.
#include "app/Registration.h"
#include "content/ContentRecords.h"
#include "content/Level.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/anim/AnimComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "player/Player.h"
#include "world/HouseComponents.h"
#include "world/Map.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere;

// Times Map::DoStart alone. Building the scene, the player and the house object, and flushing
// destroyed objects, happen with the timer paused.
void BM_GenerateSixBySixHouse(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    platform::ContentLibrary library(QUILLMERE_SOURCE_DIR "/data");
    RegisterEverything(library);
    platform::ContentLibrary::SetInstance(&library);
    library.LoadRecords();
    const Level* cellar = library.FindRecord<Level>("cellar");
    const platform::Prototype& house = library.GetTemplate("house/House");
    // The benchmark's name promises 36 rooms, so a cellar of another size is reported as an error
    // instead of giving a figure for a different house. The null test must come first, since the
    // second test reads through the pointer.
    if (!cellar || cellar->gridSize != glm::ivec2(6, 6)) {
        state.SkipWithError("the 6 x 6 level \"cellar\" is missing");
        return;
    }
    // Seeded once, outside the loop: iterations draw on from one random sequence and so can make
    // different houses, while the sequence itself begins the same on each run.
    platform::Random::Seed(1);
    for (auto _ : state) {
        state.PauseTiming();
        engine.CreateEmptyScene(1, "run");
        engine.activeScene().CreateObject("Player").AddComponent<Player>();
        Map* map = engine.Instantiate(house).FindPath("House")->GetComponent<Map>();
        // The level has to be set before DoStart, which generates from it.
        map->currentLevel = cellar;
        state.ResumeTiming();
        map->DoStart();
        benchmark::DoNotOptimize(map->roomsObjects.data());
        state.PauseTiming();
        engine.FlushDestroyed();
        state.ResumeTiming();
    }
    // The library is a local object, so the shared pointer to it is cleared before it goes out of
    // scope.
    platform::ContentLibrary::SetInstance(nullptr);
}
BENCHMARK(BM_GenerateSixBySixHouse)->Unit(benchmark::kMicrosecond);

} // namespace
