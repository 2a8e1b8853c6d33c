#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace quillmere::platform {

/// Where random draws come from. The game has one stream for the process;
/// tests replace it with a scripted source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// Uniform integer in [min, max); returns min when max <= min.
    virtual int Int(int min, int max) = 0;
    /// Uniform float in [min, max], both bounds included.
    virtual float Float(float min, float max) = 0;
};

/// The default source: a Mersenne twister seeded once (from --seed, or the clock).
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed);
    int Int(int min, int max) override;
    float Float(float min, float max) override;

private:
    std::mt19937 engine_;
};

/// The shared random source every subsystem draws from.
class Random final {
public:
    /// Uniform integer in [min, max) (upper bound excluded).
    static int Range(int min, int max);
    /// Uniform float in [min, max] (both bounds included).
    static float Range(float min, float max);

    /// Restarts the shared stream from a seed; also reseeds the second
    /// generator so that everything drawn in a seeded run is reproducible.
    static void Seed(std::uint32_t seed);
    /// The seed of the last Seed call.
    static std::uint32_t CurrentSeed();
    /// Replaces the shared source (tests script draws this way).
    static void SetSource(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();

    /// A second, independent generator (for draws that must not disturb the
    /// shared stream's sequence). Seeded from the same seed as the shared one.
    static std::mt19937_64& Secondary();
};

} // namespace quillmere::platform
