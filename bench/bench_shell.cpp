// Cost of leaving the menu for a run: the save and flush, unloading the menu
// scene, and building and waking the run scene from content (house
// generation included). The loading overlay's one-second wait is left out:
// the change is made with ChangeSceneInstant.

#include "app/Registration.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/AssetManager.h"
#include "shell/MainMenu.h"
#include "shell/Settings.h"
#include "world/MapManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace quillmere;
using namespace quillmere::platform;
namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

void BM_MenuToRun(benchmark::State& state) {
    Log::SetQuiet(true);
    std::random_device seed;
    const fs::path dir = fs::temp_directory_path() / ("quillmere-bench-shell-" + std::to_string(seed()));
    fs::create_directories(dir);
    PrefsStore::SetInstance(PrefsStore::Open((dir / "prefs.sqlite").string()));
    AssetManager::Instance().SetRoot(QUILLMERE_SOURCE_DIR "/assets");
    Random::Seed(11);

    ContentLibrary library(QUILLMERE_SOURCE_DIR "/data");
    ContentLibrary::SetInstance(&library);
    AudioDevice audio;
    audio.Open(true);
    {
        Engine engine;
        RegisterEverything(library);
        library.LoadRecords();
        engine.RegisterScene(0, "menu", [&library](Scene& scene) { library.BuildScene("menu", scene); });
        engine.RegisterScene(1, "run", [&library](Scene& scene) { library.BuildScene("run", scene); });
        Settings::PlayerIntro = true;
        engine.LoadSceneNow(0);
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);

        for (auto _ : state) {
            state.PauseTiming();
            if (engine.activeSceneIndex() != 0) {
                engine.LoadSceneNow(0);
                engine.Frame(kFrame);
            }
            MainMenu::Instance()->ChangeCurrentSelectedLvl(library.FindRecord<Level>("cottage"));
            state.ResumeTiming();

            Settings::Instance()->ChangeSceneInstant(Settings::kRunScene);
            engine.Frame(kFrame); // the scene loads at the end of this frame
            engine.Frame(kFrame); // and starts (the house is generated) in the next
            benchmark::DoNotOptimize(engine.activeSceneIndex());
        }
        if (engine.activeSceneIndex() != 1) state.SkipWithError("the run scene did not load");
        state.counters["components"] = static_cast<double>(engine.componentCount());
    }
    ContentLibrary::SetInstance(nullptr);
    PrefsStore::SetInstance(PrefsStore::Open(":memory:"));
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_MenuToRun)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

