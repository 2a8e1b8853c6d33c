/*
 * Checks when trigger colliders report Enter and Exit, and to whom, by moving, disabling and
 * destroying bodies in a simulated world. Probes append strings such as "area:Enter:player"
 * (listener, event, other side) to the shared calls_ log. The tests compare its counts and its
 * total size, so a surplus event fails them as well as a missing one. Frames(n) advances the
 * world, and the distances below work out to 0.02 s a frame. Enter events come out of a step,
 * while Exit can also come straight from SetActive or SetEnabled, or at the end of a frame after
 * Destroy.
 */
#include "platform/physics/PhysicsFixture.h"

namespace quillmere::testing {
namespace {

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::Collider2D;
using platform::GameObject;
using platform::Rigidbody2D;
using platform::RigidbodyType2D;

/// How the trigger area is carried: on a static body of its own, or on a
/// kinematic or static rigid body. All of them must notice a dynamic body.
enum class AreaBody { Own, Kinematic, Static };

class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<AreaBody> {};

TEST_P(TriggerPassTest, BodyPassingThroughEntersThenLeavesAndBothObjectsHearIt) {
    BoxCollider2D& area = Area("area", {3, 0});
    // Own adds no Rigidbody2D. The other two add one to an object whose collider already exists,
    // so that order of building is covered too.
    if (GetParam() != AreaBody::Own) {
        area.gameObject().AddComponent<Rigidbody2D>().bodyType =
            GetParam() == AreaBody::Kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Static;
    }
    // At speed 10 the player covers 0.2 a frame: x is 1 after 5 frames, 4 after 20 and 8 after 40.
    Rigidbody2D& player = Mover("player", {0, 0}, {10, 0});
    Frames(5);
    EXPECT_TRUE(calls_.calls.empty());
    Frames(15); // now at x = 4, inside
    // One Enter per side, although the overlap lasts for many steps: staying inside must not
    // repeat the event.
    EXPECT_EQ(calls_.calls.size(), 2u);
    EXPECT_EQ(calls_.Count("area:Enter:player"), 1);
    EXPECT_EQ(calls_.Count("player:Enter:area"), 1);
    Frames(20); // out the other side at x = 8
    EXPECT_EQ(calls_.Count("area:Exit:player"), 1);
    EXPECT_EQ(calls_.Count("player:Exit:area"), 1);
    EXPECT_EQ(calls_.calls.size(), 4u);
    EXPECT_NEAR(player.position().x, 8.0f, 1e-3) << "a trigger area pushes nothing";
    EXPECT_NEAR(area.transform().position().x, 3.0f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(AreaBodies, TriggerPassTest,
                         ::testing::Values(AreaBody::Own, AreaBody::Kinematic, AreaBody::Static));

TEST_F(PhysicsTest, TriggerOnAChildColliderAlsoReachesTheRigidBodysObject) {
    Rigidbody2D& player = Mover("player", {0, 0}, {5, 0});
    // The detector has no Rigidbody2D of its own, so its collider belongs to the player's body and
    // the player's object hears its events as well.
    GameObject& detectorObject = Create("detector", &player.gameObject());
    auto& detector = detectorObject.AddComponent<CircleCollider2D>();
    detector.radius = 1.0f;
    detector.isTrigger = true;
    detectorObject.AddComponent<TriggerProbe>();
    GameObject& chest = Create("chest");
    chest.transform().SetPosition(glm::vec2(3, 0));
    chest.AddComponent<BoxCollider2D>(); // solid, 1 x 1
    chest.AddComponent<TriggerProbe>();

    // The detector's radius of 1 meets the chest's left side (x = 2.5) when the player is at 1.5,
    // after 15 frames of 0.1. Unhindered, 25 frames would bring the player to 2.5, so the limit of
    // 2.3 below proves that it was stopped.
    Frames(25);
    EXPECT_EQ(calls_.Count("detector:Enter:chest"), 1);
    EXPECT_EQ(calls_.Count("player:Enter:chest"), 1);
    // The chest is told of the object that carries the collider, not of the one that carries the
    // rigid body.
    EXPECT_EQ(calls_.Count("chest:Enter:detector"), 1);
    EXPECT_EQ(calls_.calls.size(), 3u) << "the detector never touches its own body, solid against solid is no trigger";
    EXPECT_LT(player.position().x, 2.3f) << "the solid chest stops the player";

    // A jump through the transform has to end the contact just as moving away would; the following
    // steps find the two apart.
    player.transform().SetPosition(glm::vec2(-20, 0));
    Frames(2);
    EXPECT_EQ(calls_.Count("detector:Exit:chest"), 1);
    EXPECT_EQ(calls_.Count("player:Exit:chest"), 1);
    EXPECT_EQ(calls_.Count("chest:Exit:detector"), 1);
}

/// Ways a contact ends without anything moving; undo puts it back.
struct LeaveWay {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of plain
    // letters and digits.
    const char* name;
    // Called with leave = true to end the contact, then with false on the same objects to restore
    // it.
    std::function<void(GameObject& mover, GameObject& area, bool leave)> apply;
};

class TriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveWay> {};

TEST_P(TriggerLeaveTest, LeavingDeliversExitToBothSidesAtOnceAndComingBackReentersNextStep) {
    GameObject& room = Create("room");
    // The room is there for the case that switches off the area's parent; without it parent()
    // would have nothing to give.
    GameObject& area = Area("area", {0, 0}, {2, 2}, &room).gameObject();
    GameObject& mover = Mover("player", {0.5f, 0}).gameObject();
    Frames(2);
    ASSERT_EQ(calls_.Count("area:Enter:player"), 1);
    ASSERT_EQ(calls_.Count("player:Enter:area"), 1);

    GetParam().apply(mover, area, true);
    // No frame runs between apply and these checks, so the Exit events must be delivered inside
    // the SetActive or SetEnabled call itself.
    EXPECT_EQ(calls_.Count("area:Exit:player"), 1);
    EXPECT_EQ(calls_.Count("player:Exit:area"), 1);
    Frames(3);
    EXPECT_EQ(calls_.calls.size(), 4u) << "an inactive or disabled side detects nothing";

    GetParam().apply(mover, area, false);
    EXPECT_EQ(calls_.calls.size(), 4u) << "enter events come from the next step";
    Frames(1);
    EXPECT_EQ(calls_.Count("area:Enter:player"), 2);
    EXPECT_EQ(calls_.Count("player:Enter:area"), 2);
    // Two rounds of Enter on both sides and one of Exit: 2 + 2 + 2 calls.
    EXPECT_EQ(calls_.calls.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveWay{"DeactivateMover", [](GameObject& m, GameObject&, bool leave) { m.SetActive(!leave); }},
        LeaveWay{"DeactivateArea", [](GameObject&, GameObject& a, bool leave) { a.SetActive(!leave); }},
        LeaveWay{"DeactivateAreasRoom", [](GameObject&, GameObject& a, bool leave) { a.parent()->SetActive(!leave); }},
        LeaveWay{"DisableAreaCollider",
                 [](GameObject&, GameObject& a, bool leave) { a.GetComponent<BoxCollider2D>()->SetEnabled(!leave); }},
        LeaveWay{"DisableMoverCollider",
                 [](GameObject& m, GameObject&, bool leave) { m.GetComponent<CircleCollider2D>()->SetEnabled(!leave); }}),
    [](const ::testing::TestParamInfo<LeaveWay>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DestroyingDeliversTheLeaveEventsAtTheEndOfTheFrame) {
    Area("area", {0, 0});
    GameObject& mover = Mover("player", {0.5f, 0}).gameObject();
    Frames(2);
    engine_.Destroy(mover);
    // Still just the two Enter calls: Destroy marks the object, and its removal with the Exit
    // events waits for the end of the next frame.
    EXPECT_EQ(calls_.calls.size(), 2u);
    Frames(1);
    EXPECT_EQ(calls_.Count("area:Exit:player"), 1);
    EXPECT_EQ(calls_.Count("player:Exit:area"), 1);
    // The area remains. It counts as one body although it has no Rigidbody2D, because its collider
    // sits on a static body of its own.
    EXPECT_EQ(world().colliderCount(), 1u);
    EXPECT_EQ(world().bodyCount(), 1u);
}

TEST_F(PhysicsTest, ContactsBetweenObjectsThatGoTogetherEndSilently) {
    GameObject& area = Area("area", {0, 0}).gameObject();
    GameObject& mover = Mover("player", {0.5f, 0}).gameObject();
    // A second pair far from the first, left touching so that the scene unload below has a live
    // contact to drop.
    Area("other", {10, 0});
    Mover("ghost", {10.5f, 0});
    Frames(2);
    ASSERT_EQ(calls_.calls.size(), 4u);
    // Both ends are marked in the same frame, so neither is left to be told about the other.
    engine_.Destroy(area);
    engine_.Destroy(mover);
    Frames(1);
    EXPECT_EQ(calls_.calls.size(), 4u);
    // Unloading the scene takes everything at once, with no handler running on half-gone objects.
    engine_.CreateEmptyScene(0, "next");
    EXPECT_EQ(calls_.calls.size(), 4u);
}

TEST_F(PhysicsTest, CollidersMadeOrRemovedInsideATriggerHandlerTakeEffectSafely) {
    BoxCollider2D& area = Area("area", {0, 0});
    Mover("player", {0.5f, 0});
    area.gameObject().GetComponent<TriggerProbe>()->onEnter = [this](Collider2D& other) {
        // A trap that springs: a second trigger area where the player stands,
        // and the first one goes away.
        GameObject& trap = Create("trap");
        trap.transform().SetPosition(other.transform().position());
        trap.AddComponent<CircleCollider2D>().isTrigger = true;
        trap.AddComponent<TriggerProbe>();
        // The area is destroyed while its own handler runs. This works because Destroy is put off
        // to the end of the frame, which is also when its Exit is delivered.
        engine_.Destroy(*scene_->FindRoot("area"));
    };
    Frames(1);
    EXPECT_EQ(calls_.Count("area:Enter:player"), 1);
    // The trap already overlaps the player, but a collider made during event delivery is not
    // noticed until the next step.
    EXPECT_EQ(calls_.Count("trap:Enter:player"), 0);
    EXPECT_EQ(calls_.Count("area:Exit:player"), 1) << "the destroyed area left at the end of the frame";
    Frames(1);
    EXPECT_EQ(calls_.Count("trap:Enter:player"), 1);
    EXPECT_EQ(calls_.Count("player:Enter:trap"), 1);
}

TEST_F(PhysicsTest, AHandlerThatDeactivatesTheOtherSideCancelsItsLaterEntersOfTheSameStep) {
    // Two areas on the same spot: whichever hears the player first sends it
    // away; the other must not hear of a player who is no longer there.
    for (const char* name : {"left", "right"}) {
        BoxCollider2D& area = Area(name, {0, 0});
        area.gameObject().GetComponent<TriggerProbe>()->onEnter = [](Collider2D& other) { other.gameObject().SetActive(false); };
    }
    Mover("player", {0, 0});
    Frames(1);
    // Which area hears the player first is left open, so the test finds out and then holds the
    // other one to silence.
    int leftEnters = calls_.Count("left:Enter:player");
    int rightEnters = calls_.Count("right:Enter:player");
    EXPECT_EQ(leftEnters + rightEnters, 1);
    const std::string first = leftEnters ? "left" : "right";
    const std::string second = leftEnters ? "right" : "left";
    EXPECT_EQ(calls_.Count(first + ":Exit:player"), 1);
    EXPECT_EQ(calls_.Count("player:Enter:" + first), 1);
    EXPECT_EQ(calls_.Count("player:Exit:" + first), 1);
    // Searching the whole string covers the second area both as listener and as other side; "left"
    // and "right" occur in no other part of a call.
    for (const auto& call : calls_.calls) EXPECT_EQ(call.find(second), std::string::npos) << call;
}

} // namespace
} // namespace quillmere::testing
