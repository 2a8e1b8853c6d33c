#pragma once

// The game's content as shipped in data/, set up for a benchmark of the run
// scene: a quiet log, a seeded random source, an in-memory preferences store,
// a clean input system, and every record loaded. The library stays the
// running game's while the object lives.

#include "app/Registration.h"
#include "content/Level.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "player/Player.h"
#include "world/MapManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace quillmere::bench {

class ShippedContent {
public:
    explicit ShippedContent(std::uint32_t seed) : library(QUILLMERE_SOURCE_DIR "/data") {
        platform::Log::SetQuiet(true);
        platform::Random::Seed(seed);
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        platform::InputSystem::Instance().Reset();
        RegisterEverything(library);
        platform::ContentLibrary::SetInstance(&library);
        library.LoadRecords();
    }
    ~ShippedContent() { platform::ContentLibrary::SetInstance(nullptr); }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    /// Loads the run scene into the engine with the level the menu would choose.
    void LoadRun(platform::Engine& engine, const std::string& level) {
        engine.RegisterScene(1, "run", [this](platform::Scene& scene) { library.BuildScene("run", scene); });
        MapManager& choice = engine.activeScene().CreateObject("MapManager").AddComponent<MapManager>();
        choice.choosedLvl = library.FindRecord<Level>(level);
        engine.LoadSceneNow(1);
    }

    platform::ContentLibrary library;
};

/// Times one frame of the loaded run scene per iteration, after ten frames to
/// settle, with the player walking right so that movement, facing and the
/// flashlight's aim all work. Counts the live components and whether a player is there.
inline void TimeWalkingFrames(benchmark::State& state, platform::Engine& engine) {
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
    auto& input = platform::InputSystem::Instance();
    input.QueueValue(platform::DeviceControl::Parse("Keyboard/d"), 1.0f);
    input.Update(1.0);
    double real = 1.0;
    for (auto _ : state) {
        real += 1.0 / 60.0;
        input.Update(real);
        engine.Frame(1.0 / 60.0);
    }
    state.counters["components"] = static_cast<double>(engine.componentCount());
    state.counters["player"] = Player::Instance() ? 1.0 : 0.0;
}

} // namespace quillmere::bench
