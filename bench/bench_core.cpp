// Engine core figures: one frame of many live components, and copying
// templates in and out of a scene.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere::platform;

/// A component with per-frame work and a looping timed sequence, like a
/// flashlight ticking once a second.
class Ticker final : public Component {
public:
    // Describe below lists speed and body. The counters ticks and accumulated are left out of it,
    // as they are running state and not settings.
    float speed = 1.0f;
    ObjectRef body;
    int ticks = 0;
    float accumulated = 0.0f;
    static void Describe(FieldSet<Ticker>& f) { f.Add("speed", &Ticker::speed).Add("body", &Ticker::body); }

protected:
    void Start() override { StartSequence(Loop()); }
    void Update() override { accumulated += Time::deltaTime() * speed; }

private:
    // Never returns by itself. At 60 frames a second a wait of 0.25 s spans about 15 frames, so on
    // most frames a sequence is only waiting, and about four times a second it does its work.
    Sequence Loop() {
        for (;;) {
            co_await Wait(0.25f);
            ++ticks;
        }
    }
};

void BM_FrameOf1000ComponentsWithSequences(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    Scene& scene = engine.CreateEmptyScene(1, "bench");
    for (int i = 0; i < 1000; ++i) scene.CreateObject("o" + std::to_string(i)).AddComponent<Ticker>();
    // One untimed frame first, so that work done once at the start, such as starting the
    // sequences, stays out of the figures.
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["components"] = static_cast<double>(engine.componentCount());
    state.counters["sequences"] = static_cast<double>(engine.sequences().ActiveCount());
}
BENCHMARK(BM_FrameOf1000ComponentsWithSequences)->Unit(benchmark::kMicrosecond);

void BM_Instantiate1000AndDestroy(benchmark::State& state) {
    Log::SetQuiet(true);
    ComponentRegistry::Instance().Register<Ticker>("Ticker");
    Engine engine;
    engine.CreateEmptyScene(1, "bench");
    // A small furniture-like template: a root with two children.
    auto root = std::make_unique<GameObject>("Chest");
    root->AddComponent<Ticker>();
    auto lid = std::make_unique<GameObject>("Lid");
    // The lid refers to its own root, so the template holds a reference between two of its
    // objects. The raw pointer stays valid when root is moved into the library below, because
    // moving a unique_ptr doesn't move the object.
    lid->AddComponent<Ticker>().body.Set(root.get());
    root->AdoptDetachedChild(std::move(lid));
    root->AdoptDetachedChild(std::make_unique<GameObject>("Glow"));
    ContentLibrary library(".");
    const Prototype& prototype = library.AddTemplate("chest", std::move(root));
    std::vector<GameObject*> made(1000);
    for (auto _ : state) {
        // One iteration makes 1000 copies of three objects, so 1 ms in the report means 1 µs for a
        // copy made and destroyed.
        for (auto& m : made) m = &engine.Instantiate(prototype);
        for (auto* m : made) engine.Destroy(*m);
        // No frame runs in this loop, so the flush is called here and its cost is timed. The
        // pointers in made must not be used after it; the next iteration overwrites them all.
        engine.FlushDestroyed();
    }
}
BENCHMARK(BM_Instantiate1000AndDestroy)->Unit(benchmark::kMillisecond);

} // namespace
