// One frame of the shipped run scene during the Host fight: the Host, three
// of its projectiles in flight, its cross turning and a ghost wave it called
// in. The player stands in a salt circle by the left wall, so that nothing
// ends the fight. Logic and physics only: no rendering or sound.
#include "ShippedContent.h"
#include "entities/Entities.h"
#include "entities/Ghost.h"
#include "entities/Host.h"
#include "entities/HostBullet.h"
#include "entities/HostCross.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/content/Prototype.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/Room.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere;

constexpr double kFrame = 1.0 / 60.0;

template <class T>
int Live(platform::Scene& scene) {
    int n = 0;
    for (const auto& object : scene.roots()) n += !object->destroyed() && object->GetComponent<T>() ? 1 : 0;
    return n;
}

void Fight(benchmark::State& state, platform::Engine& engine, Entities& director);

/// The manor's start room, with the fight (fight:1) or without it (fight:0).
void BM_HostFightFrame(benchmark::State& state) {
    bench::ShippedContent content(7);
    {
        platform::Engine engine;
        content.LoadRun(engine, "manor");
        for (int i = 0; i < 12; ++i) engine.Frame(kFrame);
        Entities& director = *Entities::Instance();
        Player& player = *Player::Instance();
        director.currentTime = 1.0e9f; // only the Host and what it calls in
        director.ghostsDelay = 0.0f;    // the whole wave at once
        player.IsProtected = true;
        const glm::vec3 room = Map::Instance()->CurrentRoom()->transform().position();
        player.transform().SetPosition(glm::vec2(room) + glm::vec2(-6.2f, 0.9f));
        if (state.range(0) == 0) {
            // The same house and player without the Host, for comparison.
            for (auto _ : state) engine.Frame(kFrame);
            state.counters["components"] = static_cast<double>(engine.componentCount());
        } else {
            Fight(state, engine, director);
        }
    }
}

/// The timed loop of the fight: the Host summoned, then every frame three of
/// its projectiles, one cross and a ghost wave kept about (renewed untimed).
void Fight(benchmark::State& state, platform::Engine& engine, Entities& director) {
    {
        director.Host();
        Host& host = *Host::Instance();
        host.attackDelays = 1.0e9f; // the benchmark keeps the attacks in the air itself
        const platform::Prototype& bullet = *host.bullet.get();
        const platform::Prototype& cross = *host.cross.get();
        platform::Scene& scene = engine.activeScene();
        double sinceWave = 1.0e9;
        int frames = 0, bullets = 0, crosses = 0, ghosts = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Three projectiles, one cross and a wave about, renewed as they end.
            while (Live<HostBullet>(scene) < 3) {
                auto& shot = engine.Instantiate(bullet, nullptr, host.transform().position());
                shot.GetComponent<HostBullet>()->SetSpawner(host.transform());
            }
            if (Live<HostCross>(scene) == 0) engine.Instantiate(cross, nullptr, host.transform().position());
            if (sinceWave > 1.8) {
                director.JumpingGhosts();
                sinceWave = 0.0;
            }
            state.ResumeTiming();
            engine.Frame(kFrame);
            sinceWave += kFrame;
            ++frames;
            bullets += Live<HostBullet>(scene);
            crosses += Live<HostCross>(scene);
            ghosts += Live<Ghost>(scene);
        }
        state.counters["bullets"] = frames ? static_cast<double>(bullets) / frames : 0.0;
        state.counters["crosses"] = frames ? static_cast<double>(crosses) / frames : 0.0;
        state.counters["ghosts"] = frames ? static_cast<double>(ghosts) / frames : 0.0;
        state.counters["components"] = static_cast<double>(engine.componentCount());
    }
}
BENCHMARK(BM_HostFightFrame)->Arg(1)->Arg(0)->ArgName("fight")->Unit(benchmark::kMicrosecond);

} // namespace
