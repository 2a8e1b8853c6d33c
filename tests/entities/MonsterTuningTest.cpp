// The shipped tuning of Happy Face, the Persecutor and Michael, for a fresh
// player and for the extremes the perks and hard mode reach: each monster
// must be beatable by its counter and must hurt, in the end kill, without it.
#include "app/Registration.h"
#include "entities/Entities.h"
#include "entities/PersecutorBullet.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Prototype.h"
#include "player/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::testing {
namespace {

class MonsterTuningTest : public ::testing::Test {
protected:
    MonsterTuningTest() : library_(std::string(QUILLMERE_SOURCE_DIR) + "/data") {
        RegisterEverything(library_);
        platform::ContentLibrary::SetInstance(&library_);
        library_.LoadRecords();
        director_ = library_.GetTemplate("entities/Director").root().GetComponent<Entities>();
        player_ = library_.GetTemplate("player/Player").root().GetComponent<Player>();
        bullet_ = library_.GetTemplate("entities/PersecutorBullet").root().GetComponent<PersecutorBullet>();
    }
    ~MonsterTuningTest() override { platform::ContentLibrary::SetInstance(nullptr); }

    platform::ContentLibrary library_;
    const Entities* director_ = nullptr;
    const Player* player_ = nullptr;
    const PersecutorBullet* bullet_ = nullptr;
};

/// A determined player taps about four times a second.
constexpr float kTapsPerSecond = 4.0f;
/// The perks that move the numbers below furthest (data/records/perks).
constexpr int kMostExtraHandTaps = 2;
constexpr int kMostPersecutorInsaneCut = 50;
constexpr int kMostExtraMaxInsane = 150;

TEST_F(MonsterTuningTest, ThePersecutorsBindCanBeBrokenAndThreeFailedOnesKill) {
    ASSERT_TRUE(director_ && player_ && bullet_);
    EXPECT_EQ(director_->hands.size(), 5u);
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard mode" : "normal");
        // The freeing tap is the one after the allowed ones; the worst case has the perk too.
        const int taps = ((director_->persecutorHandTaps + kMostExtraHandTaps) * (hard ? 2 : 1)) + 1;
        EXPECT_LE(static_cast<float>(taps) / kTapsPerSecond, director_->persecutorJumpscareTime);
    }
    // One failed bind is survived, three are the end, even with the thick skin.
    const int scare = director_->persecutorInsane;
    EXPECT_LT(scare, player_->maxInsane);
    EXPECT_GE(3 * (scare - kMostPersecutorInsaneCut), player_->maxInsane + kMostExtraMaxInsane);
    // The pursuer gives a second to raise the mirror and cannot be walked away from for ever.
    EXPECT_GE(bullet_->delay, 1.0f);
    EXPECT_LT(bullet_->force, player_->speed);
    EXPECT_GE(bullet_->force * bullet_->timeToDestroy, 15.0f); // across any room
}

TEST_F(MonsterTuningTest, TheMirrorIsReadyForEveryDueHappyFaceAndTheGrinAddsUp) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard mode" : "normal");
        const int searches = director_->happyfaceFrequency - (hard ? 2 : 0) + 1;
        // At a search a second the mirror has cooled by the next due strike
        // (a perk that slows the mirror asks for slower searching).
        EXPECT_LE(player_->mirrorDuration + player_->mirrorCooldown, 1.0f * static_cast<float>(searches));
    }
    // At most 99 a strike: a careless looter needs over ten strikes to die, but does.
    EXPECT_GT(player_->maxInsane, 10 * 99);
}

TEST_F(MonsterTuningTest, MichaelWarnsInTimeAndHisBlowKillsAnyPlayer) {
    for (const bool hard : {false, true}) {
        const float t = director_->michaelAttackTime * (hard ? 0.5f : 1.0f);
        EXPECT_GE(t / 3.0f, 4.0f) << (hard ? "hard mode" : "normal") << ": time to get out after the tint";
    }
    EXPECT_GE(static_cast<int>(2137 * player_->insaneMultiplayer), player_->maxInsane + kMostExtraMaxInsane);
    EXPECT_GT(director_->michaelWarringPanelColor.a, 0.2f);
}

} // namespace
} // namespace quillmere::testing
