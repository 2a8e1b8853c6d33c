/*
 * Checks the overlap and ray queries of PhysicsWorld against a small scene: a solid box, a trigger
 * box to its left, and two colliders that must not be found because one is inactive and the other
 * disabled. The constructor syncs the scene once. Tests then write to transforms and sizes
 * directly and expect the next query to see the change without a physics step.
 */
#include "platform/physics/PhysicsFixture.h"

#include <algorithm>

namespace quillmere::testing {
namespace {

using platform::BoxCollider2D;
using platform::Collider2D;
using platform::GameObject;

class PhysicsQueryTest : public PhysicsTest {
protected:
    PhysicsQueryTest() {
        GameObject& wallObject = Create("wall");
        wall_ = &wallObject.AddComponent<BoxCollider2D>();
        wall_->size = {2, 2};
        // The area covers x from -4 to -2 and the wall x from -1 to 1, which leaves a gap one unit
        // wide between them.
        area_ = &Area("area", {-3, 0});
        // Neither this object nor the next is moved away from the wall's place, so a query there
        // would return them too if they counted.
        GameObject& hidden = Create("hidden");
        hidden.AddComponent<BoxCollider2D>();
        hidden.SetActive(false);
        GameObject& off = Create("off");
        off.AddComponent<BoxCollider2D>().SetEnabled(false);
        world().SyncTransforms(); // the sizes set above reach Box2D
    }
    static bool Has(const std::vector<Collider2D*>& list, const Collider2D* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    }
    BoxCollider2D* wall_ = nullptr;
    BoxCollider2D* area_ = nullptr;
};

TEST_F(PhysicsQueryTest, OverlapCircleFindsActiveCollidersTouchingTheCircle) {
    auto near = world().OverlapCircle({0, 0}, 0.5f);
    EXPECT_EQ(near, std::vector<Collider2D*>{wall_}) << "inactive and disabled colliders are not there";
    // The centre lies in the middle of the gap, 0.5 from either box, so a radius of 0.6 reaches
    // both.
    auto wide = world().OverlapCircle({-1.5f, 0}, 0.6f);
    EXPECT_EQ(wide.size(), 2u);
    EXPECT_TRUE(Has(wide, wall_) && Has(wide, area_));
    EXPECT_EQ(world().OverlapCircle({-1.5f, 0}, 0.6f, false), std::vector<Collider2D*>{wall_});
    EXPECT_TRUE(world().OverlapCircle({0, 5}, 1.0f).empty());
}

TEST_F(PhysicsQueryTest, QueriesSeeATransformMovedByCodeWithoutWaitingForAStep) {
    wall_->transform().SetPosition(glm::vec2(20, 0));
    EXPECT_TRUE(world().OverlapCircle({0, 0}, 0.5f).empty());
    EXPECT_EQ(world().OverlapCircle({20, 0}, 0.1f), std::vector<Collider2D*>{wall_});
    wall_->size = {10, 2}; // a new size counts at once too
    // Ten wide around x 20, the box now begins at 15. With its old width of 2 it began at 19, and
    // this circle would miss it.
    EXPECT_EQ(world().OverlapCircle({16, 0}, 0.1f), std::vector<Collider2D*>{wall_});
}

TEST_F(PhysicsQueryTest, AColliderWithoutSizeTouchesNothingUntilItGetsOne) {
    // A furniture spot's box starts at size (0, 0) and takes its kind's size later.
    GameObject& spot = Create("spot");
    spot.transform().SetPosition(glm::vec2(0, 10));
    auto& box = spot.AddComponent<BoxCollider2D>();
    // Box2D cannot build a polygon without area, so the collider stays untouchable and the log
    // says why.
    box.size = {0, 0};
    world().SyncTransforms();
    EXPECT_FALSE(box.isTouchable());
    EXPECT_TRUE(world().OverlapCircle({0, 10}, 0.2f).empty());
    EXPECT_TRUE(platform::Log::Contains("has no size"));
    box.size = {1, 0.5f};
    EXPECT_EQ(world().OverlapCircle({0, 10}, 0.2f), std::vector<Collider2D*>{&box});
    EXPECT_TRUE(box.isTouchable());
}

TEST_F(PhysicsQueryTest, RaycastReturnsTheFirstSolidHitAndLooksThroughTriggersUnlessAsked) {
    // The ray passes through the area and meets the wall's left face at x -1. That is 4 units
    // along a segment of 15, hence the fraction 4/15, and the normal points back towards the
    // start.
    auto hit = world().Raycast({-5, 0}, {10, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall_);
    EXPECT_NEAR(hit->point.x, -1.0f, 1e-4);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4);
    EXPECT_NEAR(hit->fraction, 4.0f / 15.0f, 1e-4);

    // Triggers are left out of a ray cast by default, whereas OverlapCircle includes them unless
    // told otherwise.
    auto withTriggers = world().Raycast({-5, 0}, {10, 0}, true);
    ASSERT_TRUE(withTriggers.has_value());
    EXPECT_EQ(withTriggers->collider, area_);
    EXPECT_NEAR(withTriggers->point.x, -4.0f, 1e-4);

    EXPECT_FALSE(world().Raycast({-5, 3}, {10, 3}).has_value());
    // The point lies inside the wall, yet there is no hit: Box2D's ray cast needs a segment with
    // some length.
    EXPECT_FALSE(world().Raycast({0, 0}, {0, 0}).has_value()) << "an empty segment sees nothing";
}

} // namespace
} // namespace quillmere::testing
