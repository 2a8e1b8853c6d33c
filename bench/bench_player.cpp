// One frame of a run scene as shipped in data/ (house, player, HUD, end
// screen, camera, and the director when its template is there), without
// rendering or sound: the game logic and physics of a frame.
#include "ShippedContent.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillmere;

void BM_RunSceneFrame(benchmark::State& state) {
    bench::ShippedContent content(7);
    platform::Engine engine;
    engine.RegisterScene(1, "run", [&content](platform::Scene& scene) { content.library.BuildScene("run", scene); });
    engine.LoadSceneNow(1);
    bench::TimeWalkingFrames(state, engine);
}
BENCHMARK(BM_RunSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
