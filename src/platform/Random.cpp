/*
 * Keeps one state for the process, built on first use: a seed, the replaceable source behind both
 * Range overloads, and a second generator. Seed replaces whatever source is installed, even a
 * scripted one, while SetSource leaves the seed and the second generator alone. Both destroy the
 * old source, which ends the life of a reference taken from Source.
 */
#include "platform/Random.h"

#include <chrono>

namespace quillmere::platform {

namespace {

struct RandomState {
    // Must stay the first member: the two initialisers below read it.
    std::uint32_t seed = static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    std::unique_ptr<RandomSource> source = std::make_unique<SeededRandomSource>(seed);
    std::mt19937_64 secondary{static_cast<std::uint64_t>(seed) ^ 0x9E3779B97F4A7C15ull};
};

RandomState& State() {
    static RandomState state;
    return state;
}

} // namespace

SeededRandomSource::SeededRandomSource(std::uint32_t seed) : engine_(seed) {}

int SeededRandomSource::Int(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both ends, hence max - 1: Int(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine_);
}

float SeededRandomSource::Float(float min, float max) {
    if (max <= min) return min;
    // Draw on a 2^24 grid so that both bounds can come out, as promised.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, steps);
    // A float holds whole numbers up to 2^24 exactly, so the top draw gives exactly 1.
    float t = static_cast<float>(dist(engine_)) / static_cast<float>(steps);
    return min + (max - min) * t;
}

int Random::Range(int min, int max) { return State().source->Int(min, max); }
float Random::Range(float min, float max) { return State().source->Float(min, max); }

void Random::Seed(std::uint32_t seed) {
    RandomState& state = State();
    state.seed = seed;
    state.source = std::make_unique<SeededRandomSource>(seed);
    state.secondary.seed(static_cast<std::uint64_t>(seed) ^ 0x9E3779B97F4A7C15ull);
}

std::uint32_t Random::CurrentSeed() { return State().seed; }

void Random::SetSource(std::unique_ptr<RandomSource> source) { State().source = std::move(source); }

RandomSource& Random::Source() { return *State().source; }

std::mt19937_64& Random::Secondary() { return State().secondary; }

} // namespace quillmere::platform
