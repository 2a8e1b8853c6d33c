#pragma once

#include "platform/Random.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace quillmere {

/// Every random decision of the game: chances, weighted and uniform choices,
/// random positions and offsets, random digit codes. Stateless; all draws go
/// through the shared platform::Random source (integers in [a, b), floats in
/// [a, b]) except Double, which has a generator of its own.
///
/// A "chance" integer succeeds when an integer drawn in [1, 101) is below it:
/// 101 is always, 0 and 1 are never, 50 is 49 %.
class Randomizer final {
public:
    Randomizer() = delete;

    /// True with probability (chances - 1) / 100, clamped to [0, 1].
    static bool ChancesProc(std::int32_t chances);
    /// True with probability 49/100 (a chance of 50).
    static bool FiftyFifty();
    /// Tries the indexes 0 .. lenght - 1 in turn with one chance draw each and
    /// returns the first that succeeds; 0 when none does or lenght < 1.
    static std::int32_t ChooseHierarhy(std::int32_t chances, std::int32_t lenght);
    /// Uniform in [0, 1), from the second generator (platform::Random::Secondary).
    static double Double();
    /// Reads lenght random decimal digits as one number ("0427" is 427).
    /// Throws std::invalid_argument for lenght < 1 and std::out_of_range when
    /// the digits do not fit a signed 32-bit integer (possible from 10 digits).
    static std::int32_t RandomNumberCodeString(std::int32_t lenght);

    /// An element at a uniform random index. Throws std::out_of_range on an
    /// empty collection.
    template <class Collection>
    static typename Collection::value_type Choice(const Collection& collection) {
        return collection.at(static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(collection.size()))));
    }

    /// An element at a uniform random index, or T{} for an empty list.
    template <class T>
    static T GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
    }

    /// A uniform random index of the list, or 0 for an empty list.
    template <class T>
    static std::int32_t GetRandomElementIndex(const std::vector<T>& list) {
        if (list.empty()) return 0;
        return platform::Random::Range(0, static_cast<int>(list.size()));
    }

    /// Element k (from 0) with probability (1/(k+1)) / (1 + 1/2 + ... + 1/n)
    /// for any positive factor. Throws std::invalid_argument("List can't be
    /// empty") and, when no element qualifies (factor zero, negative or NaN),
    /// std::runtime_error("Can't find element from the list").
    template <class T>
    static T BasedOnWeight(const std::vector<T>& list, float factor);

    /// An item with probability proportional to weight(item). weight is called
    /// once per item to sum, then again up to the chosen item; T{} when nothing
    /// qualifies (an empty list, or rounding past the last sum). All weights
    /// zero gives the first item.
    template <class T, class WeightFn>
    static T GetRandomItemByWeight(const std::vector<T>& list, WeightFn weight) {
        return GetRandomItemByWeight(std::span<const T>(list), weight);
    }
    /// The same selection over a read-only indexable range.
    template <class T, class WeightFn>
    static T GetRandomItemByWeight(std::span<const T> list, WeightFn weight);

    /// x and y each uniform in [-radious, radious], x drawn first.
    static glm::vec2 RandomPos(float radious);
    /// x uniform in [leftup.x, leftup.y], y uniform in [rightdown.x, rightdown.y]:
    /// the first vector is the x range and the second the y range.
    static glm::vec2 RandomPos(glm::vec2 leftup, glm::vec2 rightdown);
    /// x and y each a whole number in [0, radious), x drawn first.
    static glm::vec2 RandomOffset(std::int32_t radious);
    /// x and y each a whole number in [minRadious, maxRadious), x drawn first.
    static glm::vec2 RandomOffset(std::int32_t minRadious, std::int32_t maxRadious);
    /// One of the four corners (+-radious, +-radious), x chosen first.
    static glm::vec2 SquareOffset(float radious);
};

template <class T>
T Randomizer::BasedOnWeight(const std::vector<T>& list, float factor) {
    if (list.empty()) throw std::invalid_argument("List can't be empty");
    // Terms in single precision, sums in double: the walk below adds exactly
    // the same terms, so it reaches the same total.
    const std::size_t n = list.size();
    double sum = 0.0;
    for (std::size_t i = 1; i <= n; ++i) sum += static_cast<double>(factor / static_cast<float>(i));
    const double threshold = sum * Double();
    double running = 0.0;
    for (std::size_t i = 1; i <= n; ++i) {
        running += static_cast<double>(factor / static_cast<float>(i));
        if (running > threshold) return list[i - 1];
    }
    throw std::runtime_error("Can't find element from the list");
}

template <class T, class WeightFn>
T Randomizer::GetRandomItemByWeight(std::span<const T> list, WeightFn weight) {
    float total = 0.0f;
    for (const T& item : list) total += weight(item);
    const float r = platform::Random::Range(0.0f, total);
    float running = 0.0f;
    for (const T& item : list) {
        running += weight(item);
        if (r <= running) return item;
    }
    return T{};
}

} // namespace quillmere
