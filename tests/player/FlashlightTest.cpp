/*
 * Checks the player's flashlight by running engine frames and reading back battery, light,
 * rotation and body scale. The fixture hangs a light and a flashlight on the player of PlayerTest
 * and starts in a house without rooms, which counts as unlit. Battery and darkness tests step
 * through NextTick, which relies on the timer returning to exactly 0; the aiming tests feed input
 * and then run frames so that it takes effect. A second fixture repeats the pointer checks in a
 * window twice as wide as the canvas.
 */
#include "PlayerFixture.h"

#include "../platform/render/RenderFixture.h"
#include "platform/render/Application.h"
#include "platform/render/Camera2D.h"
#include "world/decor/MousePointer.h"
#include "world/Map.h"
#include "world/Room.h"

#include <cmath>

namespace quillmere::testing {
namespace {

class FlashlightTest : public PlayerTest {
protected:
    FlashlightTest() {
        platform::GameObject& object = Create("Flashlight", &player->gameObject());
        light = &object.AddComponent<platform::Light2D>();
        // Set before the first frame, because the cone test expects 30 and 50 back as the
        // flashlight's default angles.
        light->pointLightInnerAngle = 30.0f;
        light->pointLightOuterAngle = 50.0f;
        flashlight = &object.AddComponent<Flashlight>();
        flashlight->lighter.Set(light);
        flashlight->flashLightOn = true;
        flashlight->batteryBreakable = 3;
        flashlight->rotationSpeed = 5.0f;
        player->flashlight.Set(flashlight);
        map = &Create("House").AddComponent<Map>();
        Frames(1);
        // The frame above may already have advanced the timer; starting again from 0 gives the
        // first NextTick a full second.
        flashlight->timer = 0.0f;
    }

    /// A lit room 0 with the player in it.
    void StandInLitRoom() {
        room = &Create("0", &map->gameObject()).AddComponent<Room>();
        Frames(1);
        // Written after a frame has run, so first-frame work of the room cannot overwrite it.
        room->hasRoomLight = true;
        map->roomsObjects = {room};
        player->currentRoom = 0;
    }

    /// Runs 0.1-second frames until the next once-a-second tick has run
    /// (timer back at 0); returns the frames it took.
    int NextTick() {
        int frames = 0;
        // Tests the timer after the frame, since it is normally 0 on entry. The limit of 100
        // frames, 10 seconds, ends the loop if no tick comes.
        do {
            Frames(1, 0.1);
            ++frames;
        } while (flashlight->timer != 0.0f && frames < 100);
        return frames;
    }

    platform::Light2D* light = nullptr;
    Flashlight* flashlight = nullptr;
    Map* map = nullptr;
    Room* room = nullptr;
};

// With 3 per tick, 333 ticks take 999 of the 1000 units and the 334th takes the last one, stopping
// at 0 rather than -2. The limit of 400 keeps a light that stays on from hanging the test.
TEST_F(FlashlightTest, DrainsOncePerTickAndGoesOutOnThe334thTick) {
    int ticks = 0;
    while (light->enabled() && ticks < 400) {
        NextTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 334);
    EXPECT_EQ(flashlight->battery, 0);
    EXPECT_FALSE(flashlight->flashLightOn);
    EXPECT_EQ(player->insane, 0) << "the tick that empties the battery adds no darkness";
    NextTick();
    EXPECT_EQ(player->insane, 10) << "the next tick is the first that can";
    EXPECT_EQ(player->deathTo, DeathType::Darkness);
}

TEST_F(FlashlightTest, TicksComeOnTheFirstFrameAfterMoreThanASecondAndOneLongFrameIsOneTick) {
    EXPECT_GE(NextTick(), 10);
    EXPECT_EQ(flashlight->battery, 997);
    // Raises the frame limit so that the 3.5-second frame arrives whole. It still costs one tick:
    // 997 goes to 994, not to the 988 that three ticks would give, and the 2.5 seconds left over
    // are discarded.
    engine_.clock().SetMaxFrameTime(10.0);
    Frames(1, 3.5);
    EXPECT_EQ(flashlight->battery, 994);
    EXPECT_EQ(flashlight->timer, 0.0f) << "what passed the second is dropped";
}

// A drain of 0 leaves 1000 as it is, and two ticks at -7 give 1000 + 14 = 1014, so charging is not
// capped at the starting level.
TEST_F(FlashlightTest, ZeroDrainNeverEmptiesAndANegativeOneCharges) {
    flashlight->batteryBreakable = 0;
    NextTick();
    EXPECT_EQ(flashlight->battery, 1000);
    flashlight->batteryBreakable = -7;
    NextTick();
    NextTick();
    EXPECT_EQ(flashlight->battery, 1014);
}

// A dark tick adds 10 times the multiplier, here 20. The total must then stay at 20: the later
// steps take away one condition at a time and would show 40 if it were ignored.
TEST_F(FlashlightTest, DarknessNeedsTheLightOffAndTheRoomUnlit) {
    flashlight->darkEffectInsaneMultiplayer = 2;
    NextTick();
    EXPECT_EQ(player->insane, 0) << "on";
    flashlight->SwichFlashlight();
    EXPECT_FALSE(light->enabled());
    NextTick();
    EXPECT_EQ(player->insane, 20) << "off in an unlit house";
    StandInLitRoom();
    NextTick();
    EXPECT_EQ(player->insane, 20) << "off in a lit room";
    room->hasRoomLight = false;
    flashlight->darkEffect = false;
    NextTick();
    EXPECT_EQ(player->insane, 20) << "the perk turned darkness off";
}

// The first call turns the light off, so the second one would turn it on if charge were not
// required. One unit is enough for the third to succeed.
TEST_F(FlashlightTest, SwitchingWithAnEmptyBatteryOnlyClicks) {
    flashlight->SwichFlashlight();
    EXPECT_FALSE(flashlight->flashLightOn);
    flashlight->battery = 0;
    flashlight->SwichFlashlight();
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(flashlight->flashLightOn);
    flashlight->battery = 1;
    flashlight->SwichFlashlight();
    EXPECT_TRUE(light->enabled());
    EXPECT_TRUE(flashlight->flashLightOn);
}

TEST_F(FlashlightTest, ConeOperationsAndUltraviolet) {
    EXPECT_EQ(flashlight->defalutInnerAngle(), 30.0f);
    EXPECT_EQ(flashlight->defalutOuterAngle(), 50.0f);
    flashlight->AddInner(10.0f);
    flashlight->AddOuter(-5.0f);
    EXPECT_EQ(light->pointLightInnerAngle, 40.0f);
    EXPECT_EQ(light->pointLightOuterAngle, 45.0f);
    // An angle of 0 stands for the default: the outer angle returns to 50, not to the 45 set
    // above.
    flashlight->ChangeInnerOuter(12.0f, 0.0f);
    EXPECT_EQ(light->pointLightInnerAngle, 12.0f);
    EXPECT_EQ(light->pointLightOuterAngle, 50.0f);
    flashlight->ChangeInnerOuter(0.0f, 0.0f);
    EXPECT_EQ(light->pointLightInnerAngle, 30.0f);

    flashlight->uvColor = {0.5f, 0.2f, 1.0f, 1.0f};
    flashlight->normalColor = {1.0f, 0.9f, 0.6f, 1.0f};
    flashlight->ChangeMode(true);
    EXPECT_EQ(light->color, flashlight->uvColor);
    EXPECT_TRUE(flashlight->ultraviolet);
    flashlight->ChangeMode(false);
    EXPECT_EQ(light->color, flashlight->normalColor);
}

// The limit applies per frame, not per second: 17 frames of 5 degrees reach -85 and the 18th
// reaches -90.
TEST_F(FlashlightTest, WalkingModeTurnsAtMostRotationSpeedPerFrame) {
    flashlight->mobileRotationSystem = true;
    Input("Keyboard/d", 1.0f); // target: pointing right, -90 degrees
    Frames(17);
    EXPECT_NEAR(flashlight->transform().rotation(), -85.0f, 0.01f);
    Frames(1);
    EXPECT_NEAR(flashlight->transform().rotation(), -90.0f, 0.01f) << "18 frames for 90 degrees";
    Input("Keyboard/d", 0.0f);
    Frames(5);
    EXPECT_NEAR(flashlight->transform().rotation(), -90.0f, 0.01f) << "no movement, no turn";
}

TEST_F(FlashlightTest, RotateTowardsTakesTheShortWayAndSnapsWhenClose) {
    const struct {
        float from, to, step, expected;
    } cases[] = {
        {0.0f, 90.0f, 5.0f, 5.0f},
        {170.0f, -170.0f, 5.0f, 175.0f}, // across the half turn, not the long way
        {10.0f, 12.0f, 5.0f, 12.0f},
        {0.0f, 0.00001f, 5.0f, 0.00001f},
    };
    for (const auto& c : cases) {
        const float got = Flashlight::RotateTowards(c.from, c.to, c.step);
        // Compares angles modulo a full turn, so -185 and 175 count as equal: their difference of
        // -360 has remainder 0.
        const float diff = std::remainder(got - c.expected, 360.0f);
        EXPECT_NEAR(diff, 0.0f, 0.01f) << c.from << " -> " << c.to;
    }
}

TEST_F(FlashlightTest, TheFlashlightActionSwitchesAndTurnsWalkingModeOnForGood) {
    EXPECT_FALSE(flashlight->mobileRotationSystem);
    // Press and release together must switch once; if the release switched too, the light would be
    // back on.
    Input("Gamepad/buttonEast", 1.0f);
    Input("Gamepad/buttonEast", 0.0f);
    EXPECT_FALSE(flashlight->flashLightOn);
    EXPECT_TRUE(flashlight->mobileRotationSystem);
}

TEST_F(FlashlightTest, MouseModeAimsAtThePointer) {
    Create("Camera").AddComponent<platform::Camera2D>();
    const glm::vec2 right =
        platform::Camera2D::Main()->WorldToScreen(glm::vec2(4.0f, 0.0f));
    Input("Mouse/position", right);
    Frames(1);
    EXPECT_NEAR(flashlight->transform().rotation(), -90.0f, 0.5f);
}

TEST_F(FlashlightTest, UnderMouseAimingTheBodyFacesThePointersSideOfTheScreen) {
    const float centre = static_cast<float>(player->screenCenter);
    const glm::vec3 left(-2.0f, 2.0f, 0.0f), right(2.0f, 2.0f, 0.0f);
    Input("Keyboard/d", 1.0f); // walking right: the pointer still decides
    Input("Mouse/position", glm::vec2(centre - 50.0f, 10.0f));
    Frames(1);
    EXPECT_EQ(bodyCenter->transform().localScale, left);
    Input("Mouse/position", glm::vec2(centre, 10.0f));
    Frames(1);
    EXPECT_EQ(bodyCenter->transform().localScale, left) << "the centre column keeps the side";
    Input("Mouse/position", glm::vec2(centre + 1.0f, 10.0f));
    Frames(1);
    EXPECT_EQ(bodyCenter->transform().localScale, right);

    Input("Keyboard/d", 0.0f);
    Input("Keyboard/a", 1.0f);
    // The pointer is still one pixel right of the centre, so facing left can come only from the a
    // key.
    flashlight->mobileRotationSystem = true; // walking mode: the movement decides
    Frames(1);
    EXPECT_EQ(bodyCenter->transform().localScale, left);
    flashlight->mobileRotationSystem = false;
    flashlight->SwichFlashlight(); // off: the movement decides too
    Input("Mouse/position", glm::vec2(centre + 100.0f, 10.0f));
    Frames(1);
    EXPECT_EQ(bodyCenter->transform().localScale, left);
}

// WideWindow is listed first, so its constructor runs before the one that builds the flashlight.
class WideWindowFlashlightTest : public WideWindow, public FlashlightTest {};

// The renderer hands the pointer over in the canvas's logical pixels: in a
// window of 2560 pixels the body, the flashlight and the pointer decoration
// all read it as such, not as window pixels.
TEST_F(WideWindowFlashlightTest, ThePointerIsReadInLogicalPixelsInAWindowWiderThanTheCanvas) {
    ASSERT_TRUE(graphics->valid());
    ASSERT_EQ(platform::Application::screenWidth(), 2 * platform::Graphics::kLogicalWidth);

    // Right of the canvas's middle (640), left of the window's (1280).
    Input("Mouse/position", glm::vec2(900.0f, 360.0f));
    Frames(1);
    EXPECT_EQ(bodyCenter->transform().localScale, glm::vec3(2.0f, 2.0f, 0.0f));

    platform::Camera2D& camera = Create("Camera").AddComponent<platform::Camera2D>();
    Frames(1);
    const glm::vec2 target(4.0f, 0.0f);
    Input("Mouse/position", camera.WorldToLogical(target));
    Frames(1);
    EXPECT_NEAR(flashlight->transform().rotation(), -90.0f, 0.5f);

    platform::GameObject& decoration = Create("Pointer");
    // Kept inactive while its fields are set, so that the component does not run before it has its
    // base object. The threshold of 100 is far above the target's 4 units from the origin.
    decoration.SetActive(false);
    MousePointer& follow = decoration.AddComponent<MousePointer>();
    follow.threshhold = 100.0f;
    follow.baseObject.Set(&player->gameObject());
    decoration.SetActive(true);
    Frames(1);
    EXPECT_NEAR(decoration.transform().position().x, target.x, 0.1f);
    EXPECT_NEAR(decoration.transform().position().y, target.y, 0.1f);
}

} // namespace
} // namespace quillmere::testing
