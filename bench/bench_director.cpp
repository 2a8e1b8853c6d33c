// The entity director's share of a run frame: a quiet frame, a tick with its
// line, and a tick that launches a monster.
#include "content/Level.h"
#include "entities/Entities.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "world/MapManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere;
using namespace quillmere::platform;

/// A run scene cut down to the director, a player with its speech label and
/// the MapManager holding an ordinary level.
struct DirectorScene {
    Engine engine;
    Level level;
    Entities* director = nullptr;
    Player* player = nullptr;

    DirectorScene() {
        Log::SetQuiet(true);
        Random::Seed(7);
        Scene& scene = engine.CreateEmptyScene(1, "bench");
        scene.CreateObject("MapManager").AddComponent<MapManager>().choosedLvl = &level;
        GameObject& body = scene.CreateObject("Player");
        player = &body.AddComponent<Player>();
        player->speakText.Set(&scene.CreateObject("Speak").AddComponent<Text>());
        player->stats = {0, 0, 0};
        player->maxInsane = 1000;
        director = &scene.CreateObject("Director").AddComponent<Entities>();
        director->minTime = 40.0f;
        director->maxTime = 70.0f;
        for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
    }
};

void BM_DirectorQuietFrame(benchmark::State& state) {
    DirectorScene s;
    for (auto _ : state) {
        s.director->timer = 0.0f;
        s.engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_DirectorQuietFrame)->Unit(benchmark::kMicrosecond);

void BM_DirectorTickFrame(benchmark::State& state) {
    DirectorScene s;
    for (auto _ : state) {
        s.director->rage = 0;
        s.director->timer = s.director->currentTime;
        s.engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_DirectorTickFrame)->Unit(benchmark::kMicrosecond);

void BM_DirectorLaunchFrame(benchmark::State& state) {
    DirectorScene s;
    for (auto _ : state) {
        s.director->rage = s.director->maxRage;
        s.director->timer = s.director->currentTime;
        s.engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_DirectorLaunchFrame)->Unit(benchmark::kMicrosecond);

} // namespace
