/*
 * Checks rigid bodies and colliders over whole engine frames: how velocity, impulse, force and
 * damping move a body, how positions pass between transform and body in both directions, and which
 * body a collider belongs to. Frames runs the engine, and at normal time scale one frame has to
 * make one physics step, so the expected numbers can be worked out by hand. Most settings are
 * plain fields that tests write directly, and the physics has to pick them up by itself. The last
 * test builds its objects from a JSON template instead.
 */
#include "platform/physics/PhysicsFixture.h"

#include "platform/content/ContentLibrary.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace quillmere::testing {
namespace {

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::ForceMode2D;
using platform::GameObject;
using platform::Rigidbody2D;
using platform::RigidbodyType2D;
using platform::Time;

// Length of one physics step in seconds. It has to match the engine's own step, as nearly all
// expected positions and speeds here are multiples of it.
constexpr float kStep = 0.02f;

TEST_F(PhysicsTest, VelocityMovesTheBodyByVelocityTimesStepAndTheTransformFollows) {
    // One step of 0.02 s at (3, -1) leads from (1, 2) to (1.06, 1.98).
    Rigidbody2D& body = Mover("player", {1, 2}, {3, -1});
    Frames(1);
    EXPECT_NEAR(body.transform().position().x, 1 + 3 * kStep, 1e-5);
    EXPECT_NEAR(body.transform().position().y, 2 - 1 * kStep, 1e-5);
    Frames(4);
    EXPECT_NEAR(body.position().x, 1 + 5 * 3 * kStep, 1e-4);
    EXPECT_NEAR(body.transform().position().x, 1 + 5 * 3 * kStep, 1e-4);
    EXPECT_NEAR(body.transform().position().y, 2 - 5 * kStep, 1e-4);
    // No gravity in the top-down game by default.
    EXPECT_NEAR(body.velocity().y, -1.0f, 1e-5);
}

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMassAndDragSlowsItEachStep) {
    Rigidbody2D& body = Mover("player", {0, 0});
    // Written just before the impulse, which must already use it: 4 over 2 kg gives a speed of 2,
    // at once and without a frame in between.
    body.mass = 2.0f;
    body.linearDamping = 5.0f;
    body.AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5);
    float expectedV = 2.0f;
    float expectedX = 0.0f;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        // The first step divides 2 by 1.1, which gives about 1.818, and then moves the body by
        // 0.0364. Moving before damping would give 0.04.
        expectedV /= 1.0f + kStep * 5.0f; // Box2D's damping, applied before the move
        expectedX += expectedV * kStep;
    }
    EXPECT_NEAR(body.velocity().x, expectedV, 1e-4);
    EXPECT_NEAR(body.transform().position().x, expectedX, 1e-4);
}

TEST_F(PhysicsTest, ForceActsOverOneStep) {
    Rigidbody2D& body = Mover("player", {0, 0});
    Frames(1);
    body.AddForce({10, 0}); // 10 N on 1 kg for 0.02 s
    Frames(1);
    EXPECT_NEAR(body.velocity().x, 10 * kStep, 1e-5);
    // If the force were still there, this step would take the speed from 0.2 to 0.4.
    Frames(1);
    EXPECT_NEAR(body.velocity().x, 10 * kStep, 1e-5) << "a force lasts one step";
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoStepAndNothingMoves) {
    Rigidbody2D& body = Mover("player", {0, 0}, {5, 0});
    // The time scale is global and therefore set back below. The single frame after that moves the
    // body by just one step, 0.1, so the ten paused frames are not made up for.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(body.transform().position().x, 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_NEAR(body.transform().position().x, 5 * kStep, 1e-5);
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBodyBeforeTheNextStep) {
    Rigidbody2D& body = Mover("player", {0, 0}, {1, 0});
    Frames(2);
    // The body stood at x 0.04. The new place must win over that and the next step must start from
    // it, giving 40.02, instead of the body writing its old position back over the transform.
    body.transform().SetPosition(glm::vec2(40, -7)); // a door passage
    Frames(1);
    EXPECT_NEAR(body.position().x, 40 + kStep, 1e-4);
    EXPECT_NEAR(body.transform().position().y, -7, 1e-4);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5) << "a teleport keeps the velocity";
}

TEST_F(PhysicsTest, BodyUnderAParentWritesItsWorldPositionBack) {
    GameObject& room = Create("room");
    room.transform().SetPosition(glm::vec2(10, 10));
    GameObject& ghost = Create("ghost", &room);
    // Set before the rigid body is added, so the body starts at the room's position plus this
    // offset, (11, 10) in the world.
    ghost.transform().localPosition = {1, 0, 0};
    auto& body = ghost.AddComponent<Rigidbody2D>();
    body.SetVelocity({0, 5});
    Frames(1);
    EXPECT_NEAR(ghost.transform().position().x, 11, 1e-5);
    EXPECT_NEAR(ghost.transform().position().y, 10 + 5 * kStep, 1e-5);
    // The body works in world coordinates, so writing back has to take the room's position off
    // again: 10.1 in the world is 0.1 under the room.
    EXPECT_NEAR(ghost.transform().localPosition.y, 5 * kStep, 1e-5);
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsThereAndKeepsItsVelocity) {
    Rigidbody2D& body = Mover("pursuer", {0, 0}, {0, 1});
    body.bodyType = RigidbodyType2D::Kinematic;
    Frames(1);
    // The first step took the body to y 0.02, so this target is about 1.12 away. The sweep
    // replaces the body's own movement for that step: y ends at 0.52, not 0.54, and the old
    // velocity is in force again afterwards.
    body.MovePosition({1, 0.02f + 0.5f});
    Frames(1);
    EXPECT_NEAR(body.position().x, 1, 1e-4);
    EXPECT_NEAR(body.transform().position().y, 0.52f, 1e-4);
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-5);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-5);
    // Farther than Box2D sweeps in one step: it jumps, then moves on by its velocity.
    body.MovePosition({30, 0});
    Frames(1);
    // After a jump the body's own velocity does count within the same step, which is why y ends at
    // 0.02 and not at the 0 asked for.
    EXPECT_NEAR(body.position().x, 30, 1e-4);
    EXPECT_NEAR(body.transform().position().y, 0.02f, 1e-4);
}

TEST_F(PhysicsTest, SolidBodiesBlockEachOther) {
    Rigidbody2D& body = Mover("player", {0, 0}, {10, 0});
    GameObject& wall = Create("wall");
    wall.transform().SetPosition(glm::vec2(2, 0));
    // The wall's near face is at x 1.5, so a circle of radius 0.25 stops with its centre near
    // 1.25. The checks allow 0.02 for the small overlap Box2D tolerates. Unblocked, the body would
    // be at 6 after 30 steps, and the lower bound shows that it did reach the wall.
    wall.AddComponent<BoxCollider2D>().size = {1, 10};
    Frames(30);
    EXPECT_LT(body.position().x, 1.5f - 0.25f + 0.02f);
    EXPECT_GT(body.position().x, 1.0f);
}

TEST_F(PhysicsTest, ChildColliderIsAFixtureOfTheParentsBodyAtItsOffset) {
    Rigidbody2D& body = Mover("player", {0, 0}, {1, 0});
    GameObject& detectorObject = Create("detector", &body.gameObject());
    detectorObject.transform().localPosition = {2, 0, 0};
    auto& detector = detectorObject.AddComponent<CircleCollider2D>();
    detector.isTrigger = true;
    world().SyncTransforms(); // colliders join the world at the next step or query
    EXPECT_EQ(detector.attachedRigidbody(), &body);
    EXPECT_EQ(body.gameObject().GetComponent<CircleCollider2D>()->attachedRigidbody(), &body);
    // Both circles hang on the player's one body; the child's collider gets none of its own.
    EXPECT_EQ(world().bodyCount(), 1u);
    Frames(1);
    // It rides along: a query at the child's new world place finds it.
    auto found = world().OverlapCircle({2 + kStep, 0}, 0.01f);
    EXPECT_NE(std::find(found.begin(), found.end(), &detector), found.end());
    EXPECT_NEAR(detectorObject.transform().position().x, 2 + kStep, 1e-5);
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsRigidbodyMovesOntoIt) {
    GameObject& crate = Create("crate");
    auto& box = crate.AddComponent<BoxCollider2D>();
    world().SyncTransforms(); // in the world, on a static body of its own
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(world().bodyCount(), 1u);
    auto& body = crate.AddComponent<Rigidbody2D>();
    // There is no sync before this check: adding the rigid body must move the collider over at
    // once.
    EXPECT_EQ(box.attachedRigidbody(), &body);
    EXPECT_EQ(world().bodyCount(), 1u) << "the collider's own static body is gone";
    // The way back: the collider outlives its rigid body on a static body again, and the count
    // stays at 1 because one body replaces the other.
    body.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.isTouchable()) << "without its rigid body the collider stays, on a static body";
    EXPECT_EQ(world().bodyCount(), 1u);
}

TEST_F(PhysicsTest, ConfiguredValuesChangedAtRunTimeReachTheBody) {
    Rigidbody2D& body = Mover("player", {0, 0}, {2, 0});
    Frames(1);
    body.bodyType = RigidbodyType2D::Static;
    Frames(1);
    // Still where the first step left it, at 0.04: a static body ignores its velocity.
    EXPECT_NEAR(body.position().x, 2 * kStep, 1e-5);
    body.bodyType = RigidbodyType2D::Dynamic;
    body.gravityScale = 1.0f;
    body.SetVelocity({0, 0});
    Frames(1);
    // One step of gravity from rest at scale 1, which is -0.1962.
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep, 1e-4);
}

TEST_F(PhysicsTest, ContentNamesThePhysicsComponentsAndTheirFields) {
    namespace fs = std::filesystem;
    // The test's name in the path keeps this directory apart from those of other tests.
    fs::path dir = fs::temp_directory_path() / ("qm-physics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir / "templates");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the library reads it.
    std::ofstream(dir / "templates/rune.json") << R"({"root": {"name": "Rune", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "linearDamping": 0.5, "mass": 3, "fixedRotation": false},
        {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3, "offset": [0, 0.1]},
        {"type": "BoxCollider2D", "size": [1, 2], "enabled": false}]}})";
    {
        // Lives in a block of its own so that the library is gone before its directory is deleted.
        platform::ContentLibrary library(dir.string());
        GameObject& a = engine_.Instantiate(library.GetTemplate("rune"), nullptr, glm::vec3(1, 1, 0));
        GameObject& b = engine_.Instantiate(library.GetTemplate("rune"), nullptr, glm::vec3(5, 1, 0));
        world().SyncTransforms();
        auto* body = a.GetComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType, RigidbodyType2D::Kinematic);
        EXPECT_FLOAT_EQ(body->linearDamping, 0.5f);
        EXPECT_FLOAT_EQ(body->mass, 3.0f);
        EXPECT_FALSE(body->fixedRotation);
        auto* circle = a.GetComponent<CircleCollider2D>();
        EXPECT_TRUE(circle->isTrigger);
        EXPECT_FLOAT_EQ(circle->radius, 0.3f);
        EXPECT_FLOAT_EQ(circle->offset.y, 0.1f);
        // The template sets enabled to false for this box, so it is created with its size but
        // takes no part in the physics.
        EXPECT_FALSE(a.GetComponent<BoxCollider2D>()->isTouchable());
        // Each copy has a body of its own.
        EXPECT_EQ(world().bodyCount(), 2u);
        // Guards against a second copy whose collider ends up on the first copy's body.
        EXPECT_EQ(b.GetComponent<CircleCollider2D>()->attachedRigidbody(), b.GetComponent<Rigidbody2D>());
        EXPECT_NEAR(b.GetComponent<Rigidbody2D>()->position().x, 5, 1e-6);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace quillmere::testing
