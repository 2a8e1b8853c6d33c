// A player who knows the counter survives Happy Face, the Persecutor and
// Michael; one who does not dies, and the end screen names the monster. The
// shipped run scene, played with keys, clicks and the gamepad; the draws of
// the random source are the seeded ones of the run.
#include "../entities/MonsterRunFixture.h"

#include "entities/PersecutorBullet.h"

namespace quillmere::testing {
namespace {

class MonsterScenarioTest : public MonsterRunTest {
protected:
    platform::GameObject* ShownHand() {
        for (const platform::ObjectRef& hand : director().hands) {
            if (hand && hand->activeSelf()) return hand.get();
        }
        return nullptr;
    }
    bool PursuerGone() {
        for (const auto& root : run().engine().activeScene().roots()) {
            if (!root->destroyed() && root->GetComponent<PersecutorBullet>()) return false;
        }
        return true;
    }
    /// Searches the same furniture again and again, as a greedy player does.
    void Search(int times, bool mirrorAtTheDue = false) {
        for (int i = 0; i < times; ++i) {
            if (mirrorAtTheDue && director().happyRageCount == director().happyfaceFrequency) {
                run().Tap("space"); // the mirror, just before the search that would bring the grin
            }
            director().HappyFace(false);
            // A search takes its time: long enough for the mirror to cool
            // between two due strikes.
            Seconds(0.8);
            if (player().runEnded()) return;
        }
    }
};

TEST_F(MonsterScenarioTest, HappyFace) {
    // The mirror at every eighth search: forty searches, no grin.
    Start("manor", 4);
    Search(40, true);
    EXPECT_EQ(player().insane, 0);
    // Without it, the grin takes its toll until it kills.
    Start("manor", 4);
    Search(400);
    EXPECT_TRUE(player().runEnded());
    Seconds(3.0);
    EXPECT_EQ(EndTitle(), "You died to: Happy face");
}

TEST_F(MonsterScenarioTest, Persecutor) {
    // The tapping player: every bind is broken with Space, a click and the
    // gamepad, however often the pursuer comes.
    Start("manor", 5);
    for (int attack = 0; attack < 3; ++attack) {
        director().SpawnPersecutorBullet();
        ASSERT_TRUE(run().WaitUntil([&] { return director().hunting; }, 900));
        for (int tap = 0; director().hunting && tap < 10; ++tap) {
            if (tap % 3 == 0) run().Tap("space");
            else if (tap % 3 == 1) run().Button("Gamepad/buttonSouth");
            else run().Click(*ShownHand());
        }
        EXPECT_FALSE(director().hunting);
        Seconds(director().persecutorJumpscareTime + 1.0);
    }
    EXPECT_EQ(player().insane, 0);
    EXPECT_FALSE(player().runEnded());
    // The player who freezes in the bind: three scares are the end.
    Start("manor", 5);
    for (int attack = 0; attack < 4 && !player().runEnded(); ++attack) {
        director().SpawnPersecutorBullet();
        ASSERT_TRUE(run().WaitUntil([&] { return director().hunting || player().runEnded(); }, 900));
        Seconds(2.0 * director().persecutorJumpscareTime + 1.0);
    }
    EXPECT_TRUE(player().runEnded());
    Seconds(3.0);
    EXPECT_EQ(EndTitle(), "You died to: Persecutor");
}

TEST_F(MonsterScenarioTest, Michael) {
    // In and out of the hiding place before the tint turns to the blow.
    Start("manor", 6);
    for (int stay = 0; stay < 3; ++stay) {
        player().Hide();
        Seconds(director().michaelAttackTime - 1.0);
        player().Hide();
        Seconds(1.0);
    }
    EXPECT_EQ(player().insane, 0);
    // Staying hidden is the end.
    Start("manor", 6);
    player().Hide();
    Seconds(director().michaelAttackTime + 1.5);
    EXPECT_TRUE(player().runEnded());
    Seconds(3.0);
    EXPECT_EQ(EndTitle(), "You died to: Michael");
}

} // namespace
} // namespace quillmere::testing
