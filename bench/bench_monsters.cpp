// One frame of the shipped run scene while three monsters are at work: a
// Watcher firing runes, a wave of six jumping ghosts and the Hunter running
// at the player, who stands in a salt circle so that the fight goes on.
// Logic and physics only: no rendering or sound.
#include "ShippedContent.h"

#include "entities/Entities.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/InputSystem.h"
#include "player/Player.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere;

constexpr double kFrame = 1.0 / 60.0;

int LiveNamed(platform::Scene& scene, const std::string& name) {
    int n = 0;
    for (const auto& object : scene.roots()) n += !object->destroyed() && object->name() == name ? 1 : 0;
    return n;
}

void BM_RunSceneFrameWithMonsters(benchmark::State& state) {
    bench::ShippedContent content(7);
    {
        platform::Engine engine;
        engine.RegisterScene(1, "run", [&content](platform::Scene& scene) { content.library.BuildScene("run", scene); });
        engine.LoadSceneNow(1);
        for (int i = 0; i < 12; ++i) engine.Frame(kFrame);
        Entities& director = *Entities::Instance();
        Player& player = *Player::Instance();
        director.currentTime = 1.0e9f; // only the monsters below
        director.maxHuntTime = 1.0e9f;
        director.ghostsReplays = 6;
        director.ghostsDelay = 0.0f; // the six at once
        player.IsProtected = true;
        director.Watcher();
        director.Hunt();
        // The Watcher's first rune comes after 4.5 s.
        for (int i = 0; i < 300; ++i) engine.Frame(kFrame);
        double sinceWave = 1.0e9;
        int frames = 0, ghosts = 0, runes = 0;
        for (auto _ : state) {
            // A ghost lives about two seconds: a new wave keeps six about.
            if (sinceWave > 1.8) {
                state.PauseTiming();
                director.JumpingGhosts();
                sinceWave = 0.0;
                state.ResumeTiming();
            }
            engine.Frame(kFrame);
            sinceWave += kFrame;
            ++frames;
            ghosts += LiveNamed(engine.activeScene(), "Ghost");
            runes += LiveNamed(engine.activeScene(), "Rune");
        }
        state.counters["ghosts"] = frames ? static_cast<double>(ghosts) / frames : 0.0;
        state.counters["runes"] = frames ? static_cast<double>(runes) / frames : 0.0;
        state.counters["hunter"] = LiveNamed(engine.activeScene(), "Hunter");
        state.counters["components"] = static_cast<double>(engine.componentCount());
    }
}
BENCHMARK(BM_RunSceneFrameWithMonsters)->Unit(benchmark::kMicrosecond);

} // namespace
