#include "world/Randomizer.h"

#include <array>
#include <charconv>
#include <string>

namespace quillmere {

namespace {

/// One chance draw: an integer in [1, 101) below chances.
bool ChanceDraw(std::int32_t chances) { return platform::Random::Range(1, 101) < chances; }

} // namespace

bool Randomizer::ChancesProc(std::int32_t chances) { return ChanceDraw(chances); }

bool Randomizer::FiftyFifty() { return ChanceDraw(50); }

std::int32_t Randomizer::ChooseHierarhy(std::int32_t chances, std::int32_t lenght) {
    for (std::int32_t i = 0; i < lenght; ++i) {
        if (ChanceDraw(chances)) return i;
    }
    return 0;
}

double Randomizer::Double() {
    // The top 53 bits as a fraction: exactly uniform on [0, 1), never 1.
    // The generator is apart from the shared stream (drawing here leaves the
    // stream's sequence alone) but is seeded from the same seed, so seeded
    // runs repeat.
    return static_cast<double>(platform::Random::Secondary()() >> 11) * 0x1.0p-53;
}

std::int32_t Randomizer::RandomNumberCodeString(std::int32_t lenght) {
    if (lenght < 1) throw std::invalid_argument("A code needs at least one digit");
    std::string digits;
    digits.reserve(static_cast<std::size_t>(lenght));
    for (std::int32_t i = 0; i < lenght; ++i) digits.push_back(static_cast<char>('0' + platform::Random::Range(0, 10)));
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("The code " + digits + " does not fit a 32-bit number");
    return value;
}

glm::vec2 Randomizer::RandomPos(float radious) {
    const float x = platform::Random::Range(-radious, radious);
    const float y = platform::Random::Range(-radious, radious);
    return {x, y};
}

glm::vec2 Randomizer::RandomPos(glm::vec2 leftup, glm::vec2 rightdown) {
    const float x = platform::Random::Range(leftup.x, leftup.y);
    const float y = platform::Random::Range(rightdown.x, rightdown.y);
    return {x, y};
}

glm::vec2 Randomizer::RandomOffset(std::int32_t radious) { return RandomOffset(0, radious); }

glm::vec2 Randomizer::RandomOffset(std::int32_t minRadious, std::int32_t maxRadious) {
    const int x = platform::Random::Range(minRadious, maxRadious);
    const int y = platform::Random::Range(minRadious, maxRadious);
    return {static_cast<float>(x), static_cast<float>(y)};
}

glm::vec2 Randomizer::SquareOffset(float radious) {
    const std::array<float, 2> sides{-radious, radious};
    const float x = Choice(sides);
    const float y = Choice(sides);
    return {x, y};
}

} // namespace quillmere
