/*
 * Checks how timed effects change the player's speed, how the maxEffects cap retires the oldest
 * one, and how the icon row follows the list. The expected numbers rest on a starting speed of 3,
 * with Speed adding 1 and Slowness taking 1 until the effect ends. Replaced icons go away only at
 * the end of a frame, so the tests settle before they look at the row.
 */
#include "PlayerFixture.h"

#include "player/Effect.h"

namespace quillmere::testing {
namespace {

class EffectTest : public PlayerTest {
protected:
    /// Settles the end-of-frame destruction of replaced icons.
    void Settle() { engine_.FlushDestroyed(); }
};

TEST_F(EffectTest, TheCapEndsTheOldestAtOnce) {
    player->maxEffects = 2;
    player->AddEffect(90, EffectType::Speed);
    player->AddEffect(90, EffectType::Speed);
    player->AddEffect(90, EffectType::Speed);
    Settle();
    // Three were added but the first was undone on the spot: 3 + 2 = 5.
    EXPECT_FLOAT_EQ(player->speed, 5.0f);
    ASSERT_EQ(player->activeEffects.size(), 2u);
    EXPECT_EQ(LiveIcons(), 2);
}

TEST_F(EffectTest, ACapOfZeroEndsEveryEffectInTheSameCall) {
    player->maxEffects = 0;
    player->AddEffect(20, EffectType::Slowness);
    Settle();
    EXPECT_FLOAT_EQ(player->speed, 3.0f);
    EXPECT_TRUE(player->activeEffects.empty());
    EXPECT_EQ(LiveIcons(), 0);
}

TEST_F(EffectTest, EffectsEndOnTheirOwnTimersAndKeepTheOthersInOrder) {
    player->maxEffects = 4;
    player->AddEffect(3, EffectType::Speed);
    player->AddEffect(1, EffectType::Slowness);
    player->AddEffect(2, EffectType::PoisonedAntidote);
    // +1 and -1 cancel, and the antidote leaves speed alone.
    EXPECT_FLOAT_EQ(player->speed, 3.0f);
    Frames(55); // 1.1 s: the slowness is over
    Settle();
    EXPECT_FLOAT_EQ(player->speed, 4.0f);
    ASSERT_EQ(player->activeEffects.size(), 2u);
    EXPECT_EQ(player->activeEffects[0]->Type(), EffectType::Speed);
    EXPECT_EQ(player->activeEffects[1]->Type(), EffectType::PoisonedAntidote);
    EXPECT_EQ(LiveIcons(), 2);
    // 155 frames, or 3.1 s in all, pass the longest timer of 3 s.
    Frames(100);
    Settle();
    EXPECT_FLOAT_EQ(player->speed, 3.0f);
    EXPECT_TRUE(player->activeEffects.empty());
    EXPECT_EQ(LiveIcons(), 0);
}

TEST_F(EffectTest, AnEffectEndedByTheCapIsNotEndedAgainByItsTimer) {
    player->maxEffects = 1;
    player->AddEffect(1, EffectType::Slowness); // ended early by the next one
    player->AddEffect(5, EffectType::Speed);
    EXPECT_FLOAT_EQ(player->speed, 4.0f);
    // 1.2 s passes the slowness's own 1 s; undoing it twice would give 5.
    Frames(60);
    EXPECT_FLOAT_EQ(player->speed, 4.0f);
    EXPECT_EQ(player->activeEffects.size(), 1u);
}

TEST_F(EffectTest, SlownessHasNoFloor) {
    player->maxEffects = 3;
    player->speed = 0.5f;
    player->AddEffect(5, EffectType::Slowness);
    EXPECT_FLOAT_EQ(player->speed, -0.5f);
}

TEST_F(EffectTest, IconsShowTheSpriteOfEachEffectOldestFirst) {
    auto speedIcon = std::make_shared<platform::Sprite>();
    auto slowIcon = std::make_shared<platform::Sprite>();
    // Slot 0 is Speed's icon and slot 1 Slowness's; adding Slowness first shows that the row
    // follows age, not slot order.
    player->effectIcons[0].asset = speedIcon;
    player->effectIcons[1].asset = slowIcon;
    player->maxEffects = 3;
    player->AddEffect(5, EffectType::Slowness);
    player->AddEffect(5, EffectType::Speed);
    Settle();
    std::vector<const platform::Sprite*> shown;
    for (const auto& child : iconRow->children()) shown.push_back(child->GetComponent<platform::Image>()->sprite.get());
    EXPECT_EQ(shown, (std::vector<const platform::Sprite*>{slowIcon.get(), speedIcon.get()}));
}

TEST_F(EffectTest, EntityIsNearGrantsSpeedOnlyWithThePerk) {
    player->maxEffects = 1;
    player->EntityIsNear();
    EXPECT_FLOAT_EQ(player->speed, 3.0f);
    player->entityIsNear = true;
    player->EntityIsNear();
    // With a cap of 1 this second call ends the first boost, so speed is 4 and not 5.
    player->EntityIsNear();
    EXPECT_FLOAT_EQ(player->speed, 4.0f) << "subject to the cap";
    // 15.1 s, by which time the boost has run out.
    Frames(50 * 15 + 5);
    EXPECT_FLOAT_EQ(player->speed, 3.0f);
}

} // namespace
} // namespace quillmere::testing
