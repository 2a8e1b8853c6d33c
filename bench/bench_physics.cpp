// Physics figures: one step of a busy room set (walls, furniture with trigger
// areas, wandering bodies passing through them), and the queries the game makes.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace quillmere::platform;

/// Counts trigger events, as a detector would.
class Counter final : public Component {
public:
    // Entering and leaving both add one, so a body that passes right through an area counts as
    // two.
    int events = 0;

protected:
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D&) override { ++events; }
};

/// colliders static boxes (every third a trigger) on a grid, and `movers`
/// dynamic bodies bouncing inside it with a trigger child each.
void BuildHouse(Scene& scene, int colliders, int movers) {
    for (int i = 0; i < colliders; ++i) {
        GameObject& object = scene.CreateObject("piece");
        // Fifteen to a row, two units apart: piece 17 is in column 2 of row 1, at (4, 2). Boxes
        // one unit wide leave lanes one unit wide between them for the movers.
        object.transform().SetPosition(glm::vec2(static_cast<float>(i % 15) * 2.0f, static_cast<float>(i / 15) * 2.0f));
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = {1.0f, 1.0f};
        // Because 15 divides by 3, the triggers fill whole columns (0, 3, 6, 9 and 12) and don't
        // scatter over the grid.
        box.isTrigger = i % 3 == 0;
        object.AddComponent<Counter>();
    }
    for (int i = 0; i < movers; ++i) {
        GameObject& object = scene.CreateObject("mover");
        // Odd coordinates put each mover in the gap between boxes, which sit on even ones. Mover
        // 13 starts at (7, 3).
        object.transform().SetPosition(glm::vec2(1.0f + static_cast<float>(i % 10) * 2.0f, 1.0f + static_cast<float>(i / 10) * 2.0f));
        auto& body = object.AddComponent<Rigidbody2D>();
        object.AddComponent<CircleCollider2D>().radius = 0.3f;
        // The detector is a child object, so its wide trigger area travels with the mover while
        // the small solid circle does the colliding.
        GameObject& detector = scene.CreateObject("detector", &object);
        auto& area = detector.AddComponent<CircleCollider2D>();
        area.radius = 1.0f;
        area.isTrigger = true;
        detector.AddComponent<Counter>();
        // Steps of 2.4 radians, about 137.5 degrees, spread the headings without an early repeat.
        // The speed is 3 for each mover, which is 0.06 units in a step of 0.02 s.
        float angle = static_cast<float>(i) * 2.4f;
        body.SetVelocity({3.0f * std::cos(angle), 3.0f * std::sin(angle)});
    }
}

void BM_PhysicsStepOfARunScene(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    Scene& scene = engine.CreateEmptyScene(1, "run");
    BuildHouse(scene, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // Steps the physics world directly, without Engine::Frame, so component updates are not in
        // the figure. Bodies carry on from where the last iteration left them.
        scene.physics().Step(0.02f);
    }
    state.SetLabel(std::to_string(scene.physics().colliderCount()) + " colliders");
}
// Each mover brings two circles, so 150 boxes with 20 movers make 190 colliders.
BENCHMARK(BM_PhysicsStepOfARunScene)->Args({50, 5})->Args({150, 20})->Args({200, 40})->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleAndRaycast(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    Scene& scene = engine.CreateEmptyScene(1, "run");
    BuildHouse(scene, 150, 20);
    // The only step taken: after it nothing moves, so each iteration puts the same two queries to
    // the same world.
    scene.physics().Step(0.02f);
    std::size_t found = 0;
    for (auto _ : state) {
        found += scene.physics().OverlapCircle({10.0f, 10.0f}, 3.0f).size();
        // The point (28, 18) is where the last of the 150 boxes stands: 149 % 15 = 14 and 149 / 15
        // = 9, each times two.
        found += scene.physics().Raycast({0.5f, 0.5f}, {28.0f, 18.0f}).has_value() ? 1 : 0;
    }
    // Using the total keeps the compiler from dropping the queries as dead work.
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapCircleAndRaycast)->Unit(benchmark::kMicrosecond);

} // namespace
