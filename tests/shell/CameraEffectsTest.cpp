/*
 * Checks shakes, camera targets and zoom by reading the Camera2D that shares an object with the
 * effects. A test starts an effect, runs a few frames more than it should last, and looks at the
 * camera and the shaking flag. The counts assume about 50 frames to a second.
 */
#include "ShellFixture.h"

#include "platform/GameObject.h"
#include "shell/CameraEffects.h"

namespace quillmere::testing {
namespace {

class CameraEffectsTest : public ShellTest {
protected:
    CameraEffectsTest() {
        platform::GameObject& object = Obj("Camera");
        camera_ = &object.AddComponent<platform::Camera2D>();
        // The size that Zoom() without an argument must come back to.
        camera_->orthographicSize = 6.0f;
        effects_ = &object.AddComponent<CameraEffects>();
    }
    float Amplitude() const { return camera_->amplitudeGain; }

    platform::Camera2D* camera_ = nullptr;
    CameraEffects* effects_ = nullptr;
};

TEST_F(CameraEffectsTest, ANewShakeReplacesTheRunningOne) {
    effects_->Shake(2, 5, 5);
    // The first argument is the length in seconds; the others reach the camera tripled, so (2, 5,
    // 5) gives 15 and 15, and (1, 1, 3) gives 3 and 9.
    EXPECT_FLOAT_EQ(Amplitude(), 15.0f);
    EXPECT_FLOAT_EQ(camera_->frequencyGain, 15.0f);
    Run(50);
    effects_->Shake(1, 1, 3);
    EXPECT_FLOAT_EQ(Amplitude(), 3.0f);
    EXPECT_FLOAT_EQ(camera_->frequencyGain, 9.0f);
    Run(52);
    EXPECT_FLOAT_EQ(Amplitude(), 0.0f);
    EXPECT_FALSE(effects_->shaking);
    Run(5); // the first shake's end would come now: it was stopped
    EXPECT_FALSE(effects_->shaking);
}

TEST_F(CameraEffectsTest, ATimedShakeEndsAContinuousOne) {
    effects_->SetShake(3, 3);
    EXPECT_TRUE(effects_->shaking);
    effects_->Shake(0.5f, 2, 2);
    Run(27);
    EXPECT_FALSE(effects_->shaking);
    EXPECT_FLOAT_EQ(Amplitude(), 0.0f);
}

TEST_F(CameraEffectsTest, AHalfContinuousShakeIsNoShakeAndTheTiltIsStraightened) {
    effects_->SetShake(0, 5);
    EXPECT_FALSE(effects_->shaking);
    effects_->transform().localRotation = 4.0f;
    Run(1);
    EXPECT_FLOAT_EQ(effects_->transform().localRotation, 0.0f);
}

TEST_F(CameraEffectsTest, ShakesStandStillWhilePaused) {
    effects_->Shake(1, 1, 1);
    Settings::GamePause(true, false);
    // Twice the shake's length passes, yet none of it counts while paused.
    Run(100);
    EXPECT_TRUE(effects_->shaking);
    Settings::GamePause(false, false);
    Run(52);
    EXPECT_FALSE(effects_->shaking);
}

TEST_F(CameraEffectsTest, LookAtReturnsToThePreviousTargetsAndZoomReturnsToDefault) {
    platform::GameObject& player = Obj("Player");
    platform::GameObject& host = Obj("HostLook");
    effects_->SetFollow(&player);
    effects_->LookAt(2, &host);
    EXPECT_EQ(camera_->follow.get(), &host);
    EXPECT_EQ(camera_->lookAt.get(), &host);
    Run(101);
    EXPECT_EQ(camera_->follow.get(), &player);
    // No look-at target was set before, so the return has to restore the empty one as well.
    EXPECT_EQ(camera_->lookAt.get(), nullptr);

    effects_->Zoom(3.0f);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 3.0f);
    effects_->Zoom();
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 6.0f);
}

} // namespace
} // namespace quillmere::testing
