/*
 * Checks that a scene's digest follows component state that names and positions do not show. A
 * test takes a digest, alters one field of a component and compares the next digest with the last.
 * The values come from SceneDigest over the active scene, or from a DigestWriter that one
 * component fills by itself.
 */
#include "EngineFixture.h"

#include "platform/DigestWriter.h"
#include "platform/SceneDigest.h"
#include "player/Flashlight.h"
#include "entities/Entities.h"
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
    // Putting the value back must bring the digest back, so it depends on the state and not on how
    // often that changed.
    charge.left = 10;
    EXPECT_EQ(SceneDigest::Compute(engine_.activeScene()), full);
}

TEST_F(SceneDigestTest, TheGamesStateCountsInTheDigest) {
    Flashlight& light = Create("Flashlight").AddComponent<Flashlight>();
    Entities& director = Create("Director").AddComponent<Entities>();
    const std::uint64_t before = SceneDigest::Compute(engine_.activeScene());
    light.battery -= 1;
    // The new baseline, so the second check sees the rage change alone and not the drained
    // battery.
    const std::uint64_t drained = SceneDigest::Compute(engine_.activeScene());
    EXPECT_NE(drained, before);
    director.rage += 3;
    EXPECT_NE(SceneDigest::Compute(engine_.activeScene()), drained);
}

// The shop's manager outlives scenes; its salt still counts where it is digested.
TEST_F(SceneDigestTest, SaltCountsInTheDigest) {
    Economy economy;
    platform::DigestWriter poor, rich;
    const platform::Component& component = economy;
    component.AddToDigest(poor);
    economy.shadowSalt = 5;
    component.AddToDigest(rich);
    EXPECT_NE(poor.value(), rich.value());
}

} // namespace
} // namespace quillmere::testing
