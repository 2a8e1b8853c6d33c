// One frame of a run scene as shipped in data/ (house, player, HUD, end
// screen, camera, and the director when its template is there), without
// rendering or sound: the game logic and physics of a frame.
#include "app/Registration.h"
#include "content/ContentRecords.h"
#include "entities/EntityComponents.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/anim/AnimComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "player/ItemComponents.h"
#include "player/Player.h"
#include "player/PlayerComponents.h"
#include "world/HouseComponents.h"
#include "world/WorldComponents.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere;

void BM_RunSceneFrame(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Random::Seed(7);
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    platform::InputSystem::Instance().Reset();
    platform::ContentLibrary library(QUILLMERE_SOURCE_DIR "/data");
    RegisterEverything(library);
    platform::ContentLibrary::SetInstance(&library);
    library.LoadRecords();
    {
        platform::Engine engine;
        engine.RegisterScene(1, "run", [&library](platform::Scene& scene) { library.BuildScene("run", scene); });
        engine.LoadSceneNow(1);
        for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
        // Walk right so movement, facing and the flashlight's aim all work.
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
    platform::ContentLibrary::SetInstance(nullptr);
}
BENCHMARK(BM_RunSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
