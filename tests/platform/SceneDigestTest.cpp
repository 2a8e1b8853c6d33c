#include "EngineFixture.h"

#include "platform/DigestWriter.h"
#include "platform/SceneDigest.h"
#include "player/Flashlight.h"
#include "progress/Economy.h"

namespace quillmere::testing {
namespace {

using platform::SceneDigest;

/// State that play changes without moving anything.
class Charge final : public platform::Component {
public:
    std::int64_t left = 10;
    void AddToDigest(platform::DigestWriter& digest) const override { digest.Add(left); }
};

class SceneDigestTest : public EngineTest {};

TEST_F(SceneDigestTest, ComponentsAddTheirOwnStateToTheDigest) {
    Charge& charge = Create("Torch").AddComponent<Charge>();
    const std::uint64_t full = SceneDigest::Compute(engine_.activeScene());
    charge.left = 9;
    EXPECT_NE(SceneDigest::Compute(engine_.activeScene()), full) << "same names and positions, other state";
    charge.left = 10;
    EXPECT_EQ(SceneDigest::Compute(engine_.activeScene()), full);
}

TEST_F(SceneDigestTest, TheGamesStateCountsInTheDigest) {
    Flashlight& light = Create("Flashlight").AddComponent<Flashlight>();
    Economy& economy = Create("Economy").AddComponent<Economy>();
    const std::uint64_t before = SceneDigest::Compute(engine_.activeScene());
    light.battery -= 1;
    const std::uint64_t drained = SceneDigest::Compute(engine_.activeScene());
    EXPECT_NE(drained, before);
    economy.shadowSalt += 5;
    EXPECT_NE(SceneDigest::Compute(engine_.activeScene()), drained);
}

} // namespace
} // namespace quillmere::testing
