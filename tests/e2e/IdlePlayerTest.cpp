// The house is dangerous by itself: a player who stands still in the manor,
// touching nothing, is killed by one of the monsters within 1,000 seconds,
// whatever the seed.
#include "../entities/MonsterRunFixture.h"

#include <cstdint>
#include <string>

namespace quillmere::testing {
namespace {

class IdlePlayerTest : public MonsterRunTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(IdlePlayerTest, AStillPlayerInTheManorDiesToAMonsterWithin1000Seconds) {
    run_ = std::make_unique<RunPilot>("manor", GetParam(), dir_);
    constexpr int kLimitFrames = static_cast<int>(1000.0 / RunPilot::kFrame);
    int frame = 0;
    for (; frame < kLimitFrames && !player().runEnded(); frame += 60) run_->Wait(60);
    ASSERT_TRUE(player().runEnded()) << "still alive after 1000 s";
    Seconds(5.0); // the end screen follows the death
    const std::string title = EndTitle();
    EXPECT_EQ(title.rfind("You died to: ", 0), 0u) << title;
    EXPECT_NE(title, "You died to: Darkness") << "a monster, not the darkness alone, ends an idle run";
}

INSTANTIATE_TEST_SUITE_P(Seeds, IdlePlayerTest, ::testing::Values(1u, 7u, 42u, 1234u, 99999u));

} // namespace
} // namespace quillmere::testing
