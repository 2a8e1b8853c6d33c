/*
 * Checks the small decor behaviours one at a time, mostly by setting a component up on an inactive
 * object, activating it and running a few frames. Scripted random draws and a fixed frame length
 * of 0.02 s make the outcomes exact, so positions, velocities and sprite changes are compared with
 * values worked out by hand. Some tests also replace the preferences store, the device override or
 * the input state, which are shared by the whole process.
 */
#include "FurnitureFixture.h"

#include "platform/PrefsStore.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Application.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/Settings.h"
#include "world/decor/ActivateIfMobile.h"
#include "world/decor/ActivateRandomChild.h"
#include "world/decor/ChangeSpriteOvertime.h"
#include "world/decor/MousePointer.h"
#include "world/decor/RotateTo.h"
#include "world/decor/SideTo.h"
#include "world/decor/SmoothShake.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace quillmere::testing {
namespace {

using DecorTest = FurnitureTest;

TEST_F(DecorTest, ActivateRandomChildKeepsExactlyOneChildAndIgnoresAChildlessObject) {
    // A single draw is scripted. The childless object must leave it unread, because the candles
    // below need it.
    platform::ScriptedRandomSource& script = Script({1});
    Create("Lonely").AddComponent<ActivateRandomChild>();
    Frames(1);
    EXPECT_EQ(script.Remaining(), 1u) << "no children: no draw, nothing happens";

    platform::GameObject& parent = Create("Candles");
    // Starts from the opposite of the expected result: c1 is off and the others are on. The draw
    // of 1 therefore has to switch all three.
    for (int i = 0; i < 3; ++i) Create("c" + std::to_string(i), &parent).SetActive(i != 1);
    parent.AddComponent<ActivateRandomChild>();
    Frames(1);
    EXPECT_FALSE(parent.child(0).activeSelf());
    EXPECT_TRUE(parent.child(1).activeSelf());
    EXPECT_FALSE(parent.child(2).activeSelf());
}

TEST_F(DecorTest, ActivateIfMobileFollowsTheTouchSettingOrWithReverseTheDevice) {
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    struct Case {
        bool reverse;
        bool phone;
        bool touchShown; // the setting, which need not match the device
        bool active;
    };
    // In the plain cases the setting is the reverse of the device, so following the wrong one
    // fails. With reverse the setting stays true while the device changes, and the object is
    // active on the computer alone.
    for (const Case c : {Case{false, false, true, true}, Case{false, true, false, false},
                         Case{true, true, true, false}, Case{true, false, true, true}}) {
        SCOPED_TRACE(std::string(c.reverse ? "reverse" : "plain") + (c.phone ? " phone" : " computer"));
        // A new scene for each case, so that the Settings object of the case before is gone.
        NewScene();
        // The device and the setting must be in place before the object is activated, because it
        // decides when it starts.
        platform::Application::SetMobileOverride(c.phone);
        Create("Settings").AddComponent<Settings>().showMobileControls = c.touchShown;
        platform::GameObject& object = Create("Stick");
        object.SetActive(false);
        auto& decide = object.AddComponent<ActivateIfMobile>();
        decide.reverse = c.reverse;
        object.SetActive(true);
        Frames(1);
        EXPECT_EQ(object.activeSelf(), c.active);
        if (!c.reverse) {
            EXPECT_EQ(decide.isMobileBuild, c.touchShown);
        }
    }
    // The override and the store outlive the test, so both are put back for the tests that follow.
    platform::Application::SetMobileOverride(false);
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
}

TEST_F(DecorTest, ChangeSpriteOvertimeAlternatesTwoSpritesEveryDelay) {
    platform::GameObject& object = Create("Flicker");
    object.SetActive(false);
    auto& renderer = object.AddComponent<platform::SpriteRenderer>();
    auto& change = object.AddComponent<ChangeSpriteOvertime>();
    change.sprites = {MakeSprite("a"), MakeSprite("b")};
    // The renderer already shows the first sprite, so the first change has to bring the second.
    renderer.SetSprite(change.sprites[0].asset);
    object.SetActive(true);
    Frames(9); // 0.18 s
    EXPECT_EQ(renderer.currentSprite(), change.sprites[0].get());
    Frames(3); // past 0.2 s
    EXPECT_EQ(renderer.currentSprite(), change.sprites[1].get());
    // 19 frames in all, or 0.38 s: still short of the second change at 0.4 s. The four frames
    // after that reach 0.46 s.
    Frames(7); // the next change comes 0.2 s after the first
    EXPECT_EQ(renderer.currentSprite(), change.sprites[1].get());
    Frames(4);
    EXPECT_EQ(renderer.currentSprite(), change.sprites[0].get());
}

TEST_F(DecorTest, MousePointerSitsUnderThePointerWithinReachAndStopsAtTheThreshold) {
    platform::InputSystem::Instance().Reset();
    // The camera gets a frame before Main() is used to turn the pointer's screen position into a
    // world position.
    Create("Camera").AddComponent<platform::Camera2D>();
    Frames(1);
    const glm::vec2 pointer =
        platform::Camera2D::Main()->LogicalToWorld(platform::InputSystem::Instance().PointerPosition());
    platform::GameObject& base = Create("Hand");
    // The offset (0.3, 0.4) has length 0.5, which lies between the two thresholds tried below.
    base.transform().localPosition = glm::vec3(pointer + glm::vec2(0.3f, 0.4f), 0.0f); // 0.5 away
    struct Case {
        float threshhold;
        glm::vec2 expected;
    };
    // With a reach of 1 the object gets to the pointer. With 0.25 it stops halfway along the 0.5
    // from the hand, leaving the offset (0.15, 0.2).
    const Case cases[] = {{1.0f, pointer}, {0.25f, pointer + glm::vec2(0.15f, 0.2f)}};
    for (const Case& c : cases) {
        platform::GameObject& object = Create("Pointer");
        object.SetActive(false);
        auto& follow = object.AddComponent<MousePointer>();
        follow.threshhold = c.threshhold;
        follow.baseObject.Set(&base);
        object.SetActive(true);
        Frames(1);
        EXPECT_NEAR(object.transform().position().x, c.expected.x, 1e-4f) << c.threshhold;
        EXPECT_NEAR(object.transform().position().y, c.expected.y, 1e-4f) << c.threshhold;
    }
}

TEST_F(DecorTest, SmoothShakeCirclesTheOriginInsideItsBorders) {
    platform::GameObject& object = Create("Ghost");
    object.SetActive(false);
    auto& shake = object.AddComponent<SmoothShake>();
    shake.force = 3.0f;
    shake.radious = 1.5f;
    object.SetActive(true);
    // Start values outside the circle, so the first position replaces both.
    float minX = 10.0f, maxX = -10.0f;
    // 120 frames are 2.4 s, and at force 3 that is about 7.2 radians, more than a full turn of
    // 6.28. The path therefore comes close to both -1.5 and 1.5.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const glm::vec3 p = object.transform().position();
        // The angle comes from the game clock, not from the time since activation, so the expected
        // point is computed from the same clock.
        const double t = platform::Time::time();
        EXPECT_NEAR(p.x, std::cos(t * 3.0) * 1.5, 1e-4);
        EXPECT_NEAR(p.y, std::sin(t * 3.0) * 1.5, 1e-4);
        EXPECT_NEAR(glm::length(glm::vec2(p)), 1.5f, 1e-4f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_LT(minX, -1.4f);
    EXPECT_GT(maxX, 1.4f);
}

TEST_F(DecorTest, RandomSmoothShakePushesItsBodyAtForceAndIsHeldByTheBorders) {
    // The two draws give the direction (3, 4). Scaled to length 1 it is (0.6, 0.8), and a force of
    // 2 makes the velocity (1.2, 1.6).
    Script({3.0, 4.0});
    platform::GameObject& object = Create("Moth");
    object.SetActive(false);
    auto& body = object.AddComponent<platform::Rigidbody2D>();
    auto& shake = object.AddComponent<SmoothShake>();
    shake.random = true;
    shake.radious = 5.0f;
    shake.force = 2.0f;
    shake.time = 10.0f;
    // Starts beyond the borders on both axes and off the plane. One frame must bring x and y back
    // within 5 of the origin and set z to 0.
    object.transform().localPosition = {7.0f, -9.0f, 2.0f};
    object.SetActive(true);
    Frames(1);
    EXPECT_NEAR(body.velocity().x, 1.2f, 1e-5f);
    EXPECT_NEAR(body.velocity().y, 1.6f, 1e-5f);
    const glm::vec3 p = object.transform().position();
    EXPECT_LE(p.x, 5.0f);
    EXPECT_GE(p.y, -5.0f);
    EXPECT_EQ(p.z, 0.0f);
}

TEST_F(DecorTest, RotateToAndSideToFaceTheirTarget) {
    platform::GameObject& target = Create("Target");
    target.transform().localPosition = {-2.0f, 0.0f, 0.0f};
    // Both components sit on one object and follow the same target: one turns its up axis, the
    // other changes the sign of its x scale.
    platform::GameObject& eye = Create("Eye");
    eye.SetActive(false);
    auto& rotate = eye.AddComponent<RotateTo>();
    rotate.rotateTo = MainObject::Custom;
    rotate.customObject.Set(&target);
    auto& side = eye.AddComponent<SideTo>();
    side.sideTo = MainObject::Custom;
    side.customObject.Set(&target);
    // A width of 2 rather than 1 shows that mirroring keeps the size: 2 becomes -2, then 2 again.
    eye.transform().localScale = {2.0f, 1.0f, 1.0f};
    eye.SetActive(true);
    Frames(1);
    EXPECT_NEAR(eye.transform().up().x, -1.0f, 1e-5f);
    EXPECT_NEAR(eye.transform().up().y, 0.0f, 1e-5f);
    EXPECT_EQ(eye.transform().localScale.x, -2.0f) << "target on the left: mirrored";
    // Now to the right of the eye, so the mirroring has to be undone and not applied a second
    // time.
    target.transform().localPosition = {3.0f, 1.0f, 0.0f};
    Frames(1);
    EXPECT_EQ(eye.transform().localScale.x, 2.0f);
}

} // namespace
} // namespace quillmere::testing
