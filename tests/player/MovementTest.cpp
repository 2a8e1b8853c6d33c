/*
 * Checks how input becomes the player's velocity and facing, and what freezing, knockback and
 * hiding do to it. An input update changes GetMovement at once, while the body takes its velocity
 * from it in the next frame, so tests run Frames(1) before reading the rigidbody. The fixture's
 * speed of 3 is the base of the expected velocities.
 */
#include "PlayerFixture.h"

#include <cmath>

namespace quillmere::testing {
namespace {

class MovementTest : public PlayerTest {};

TEST_F(MovementTest, KeysDriveTheBodyAndReleasingThemStopsIt) {
    Input("Keyboard/d", 1.0f);
    EXPECT_EQ(player->GetMovement(), glm::vec2(1.0f, 0.0f));
    EXPECT_TRUE(player->isMoving);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    Input("Keyboard/d", 0.0f);
    EXPECT_EQ(player->GetMovement(), glm::vec2(0.0f));
    EXPECT_FALSE(player->isMoving);
    Frames(1);
    EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));
}

TEST_F(MovementTest, DiagonalsAreNotFasterAndAHalfTiltedStickIsSlower) {
    // Up and left together would make a vector about 1.414 long; it is cut back to length 1.
    Input("Keyboard/w", 1.0f);
    Input("Keyboard/a", 1.0f);
    EXPECT_NEAR(glm::length(player->GetMovement()), 1.0f, 1e-5f);
    Input("Keyboard/w", 0.0f);
    Input("Keyboard/a", 0.0f);
    // The keys are released first, so this value comes from the stick alone. A vector shorter than
    // 1 keeps its length: 0.5 times the speed of 3 gives the 1.5 expected below.
    Input("Gamepad/leftStick", glm::vec2(0.0f, 0.5f));
    EXPECT_NEAR(player->GetMovement().y, 0.5f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(rb->velocity().y, 1.5f, 1e-4f) << "half the speed";
    Input("Gamepad/leftStick", glm::vec2(0.0f));
    Input("Joystick/stick", glm::vec2(-1.0f, 0.0f)); // the on-screen stick
    EXPECT_EQ(player->GetMovement(), glm::vec2(-1.0f, 0.0f));
}

TEST_F(MovementTest, FacingFollowsTheSidewaysInputAndKeepsItsSideOnStraightLines) {
    Input("Keyboard/a", 1.0f);
    Frames(1);
    // The sign of the x scale carries the facing, negative for left. Walking straight up has no
    // sideways part and so leaves the sign alone.
    EXPECT_EQ(bodyCenter->transform().localScale, glm::vec3(-2.0f, 2.0f, 0.0f));
    Input("Keyboard/a", 0.0f);
    Input("Keyboard/w", 1.0f);
    Frames(1);
    EXPECT_EQ(bodyCenter->transform().localScale, glm::vec3(-2.0f, 2.0f, 0.0f));
    // W is still held here, so the sideways part of a diagonal is enough to turn the player.
    Input("Keyboard/d", 1.0f);
    Frames(1);
    EXPECT_EQ(bodyCenter->transform().localScale, glm::vec3(2.0f, 2.0f, 0.0f));
}

TEST_F(MovementTest, FreezeHoldsTheVelocityAndUnfreezingStopsDead) {
    Input("Keyboard/d", 1.0f);
    player->SetFreeze(true);
    // D is held, so a movement update would overwrite this 7 with 3. That it survives the frame
    // shows the player does not write the velocity while frozen.
    rb->SetVelocity({7.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 7.0f, 1e-4f) << "left to the physics engine while frozen";
    player->SetFreeze(false);
    // No frame runs between unfreezing and this check, so SetFreeze(false) itself clears the
    // velocity.
    EXPECT_EQ(rb->velocity(), glm::vec2(0.0f));
}

TEST_F(MovementTest, KnockbackPushesByDistanceAndStuns) {
    player->transform().SetPosition(glm::vec2(2.0f, 0.0f));
    platform::GameObject& sender = Create("Ghost");
    Frames(1);
    // The sender stands at the origin and the player at x = 2, so the push points to the right.
    // The offset is not normalised: a strength of 1.5 times a distance of 2 gives an impulse of 3.
    player->Knock(1.5f, sender.transform(), 0.5f);
    EXPECT_TRUE(player->freeze);
    EXPECT_TRUE(player->lockInteracting);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-3f) << "impulse 1.5 x 2 on a 1 kg body";
    // 30 frames are 0.6 s, past the stun of 0.5 s.
    Frames(30);
    EXPECT_FALSE(player->freeze);
    EXPECT_FALSE(player->lockInteracting);

    platform::GameObject& close = Create("Close");
    // With both at one position the offset is zero and has no direction. The push must come out as
    // zero, not as NaN, and the stun must still apply.
    close.transform().SetPosition(player->transform().position());
    player->Knock(5.0f, close.transform(), 0.2f);
    EXPECT_EQ(rb->velocity(), glm::vec2(0.0f)) << "no force from the player's own position";
    EXPECT_TRUE(player->freeze);
}

TEST_F(MovementTest, AKnockbackEndingWhileHiddenKeepsThePlayerFrozen) {
    platform::GameObject& sender = Create("Hazard");
    player->Knock(1.0f, sender.transform(), 0.2f);
    player->Hide();
    // 20 frames are 0.4 s, so the 0.2 s stun is over. Its end gives interaction back, but the
    // freeze now belongs to hiding and has to stay.
    Frames(20);
    EXPECT_TRUE(player->freeze);
    EXPECT_FALSE(player->lockInteracting);
}

TEST_F(MovementTest, SlowSpeedFlipsTheBelly) {
    auto& belly = Create("Belly", body).AddComponent<platform::SpriteRenderer>();
    player->belly.Set(&belly);
    player->lowSpeedBorder = 2.0f;
    player->speed = 1.5f;
    EXPECT_TRUE(player->CheckSpeed());
    EXPECT_TRUE(belly.flipY);
    // The border itself counts as fast enough: 1.5 is below 2 and flips the sprite, 2.0 is not.
    player->speed = 2.0f;
    EXPECT_FALSE(player->CheckSpeed());
    EXPECT_FALSE(belly.flipY);
}

TEST_F(MovementTest, ProtectionIsAnyOfFourStates) {
    EXPECT_FALSE(player->IsAnyProtectOn());
    player->IsBeetweenRooms = true;
    EXPECT_TRUE(player->IsAnyProtectOn());
    // Cleared again so that the next check rests on IsProtected alone. Hiding as a protection is
    // checked together with the hiding toggle.
    player->IsBeetweenRooms = false;
    player->IsProtected = true;
    EXPECT_TRUE(player->IsAnyProtectOn());
}

} // namespace
} // namespace quillmere::testing
