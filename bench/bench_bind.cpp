// One frame of the shipped run scene while the Persecutor binds the player:
// a pursuer steering in the room, a hand on screen, the tint panel, the
// binding effect under the player and the tentacle and scare overlays
// animating. Game logic and physics only, no drawing.
#include "ShippedContent.h"

#include "content/Level.h"
#include "entities/Entities.h"
#include "entities/PersecutorBullet.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/InputSystem.h"
#include "shell/VisualEffects.h"
#include "world/MapManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere;

void BM_RunSceneFrameDuringABind(benchmark::State& state) {
    bench::ShippedContent content(7);
    {
        platform::Engine engine;
        // The menu's choice: the manor, where the Persecutor lives.
        content.LoadRun(engine, "manor");
        for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);
        Entities& director = *Entities::Instance();
        director.currentTime = 1.0e9f; // nothing else is scheduled
        // A bind that holds for the whole benchmark.
        director.persecutorJumpscareTime = 1.0e9f;
        const bool bind = state.range(0) != 0; // 0: the same frame with no monster, for comparison
        if (bind) director.SpawnPersecutorBullet();
        engine.Frame(1.0 / 60.0);
        PersecutorBullet* pursuer = nullptr;
        for (const auto& root : engine.activeScene().roots()) {
            if (auto* bullet = root->GetComponent<PersecutorBullet>()) pursuer = bullet;
        }
        // It steers every step but, with its trigger still off, never touches.
        if (pursuer) {
            pursuer->delay = 1.0e9f;
            pursuer->canTouch = true;
        }
        if (bind) {
            director.Persecutor();
            VisualEffects::BoolEffect(3, "Overlay", true);
            VisualEffects::BoolEffect(4, "Watching", true);
        }
        double real = 1.0;
        for (auto _ : state) {
            real += 1.0 / 60.0;
            platform::InputSystem::Instance().Update(real);
            engine.Frame(1.0 / 60.0);
        }
        state.counters["components"] = static_cast<double>(engine.componentCount());
        state.counters["hunting"] = director.hunting ? 1.0 : 0.0;
        state.counters["hand"] = director.HandShowing() ? 1.0 : 0.0;
        state.counters["pursuer"] = pursuer ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_RunSceneFrameDuringABind)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
