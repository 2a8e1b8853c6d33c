// The logic part of a run-scene frame as a window runs it: between two
// frames the main thread waits for the drawing and the display, and the
// logic then finds its memory cold (other threads and processes ran
// meanwhile). The pause argument is that wait in milliseconds: 0 is the
// warm loop of the other frame benchmarks, 20 about a drawn frame of Mesa's
// software renderer. The manor, seed 1, the player standing (as
// `--scene run --level manor --seed 1 --stats` plays it without input);
// no drawing, no sound, no SDL events. Also counts the heap allocations a
// frame makes.
#include "ShippedContent.h"
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

namespace {

std::atomic<std::uint64_t> gAllocations{0};

} // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace quillmere;

void BM_WindowedLogicFrame(benchmark::State& state) {
    const auto pause = std::chrono::milliseconds(state.range(0));
    bench::ShippedContent content(1);
    platform::Engine engine;
    content.LoadRun(engine, "manor");
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    std::uint64_t allocations = 0;
    std::vector<double> times;
    times.reserve(4096);
    for (auto _ : state) {
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        const std::uint64_t before = gAllocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60.0);
        const auto end = std::chrono::steady_clock::now();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        times.push_back(std::chrono::duration<double>(end - start).count());
        state.SetIterationTime(times.back());
    }
    // The median, as --stats reports it: a frame that met a page fault or
    // another process does not move it.
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["median_us"] = times[times.size() / 2] * 1e6;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["components"] = static_cast<double>(engine.componentCount());
}
// A fixed count of frames: timed by hand, the pauses would not count towards
// a minimum time, and 300 paused frames take six seconds.
BENCHMARK(BM_WindowedLogicFrame)->Arg(0)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowedLogicFrame)->Arg(20)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
