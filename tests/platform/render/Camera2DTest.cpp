/*
 * Checks the camera's conversion between screen and world points, its following of objects, its
 * shake and the choice of the main camera. The tests place cameras and targets through their
 * transforms, run frames so that the camera can move, and then read the view back. The shake scale
 * is static, so the test that changes it has to put it back.
 */
#include "platform/EngineFixture.h"
#include "platform/Transform.h"
#include "platform/render/Camera2D.h"

#include <glm/geometric.hpp>

namespace quillmere::testing {
namespace {

using platform::Camera2D;

class Camera2DTest : public EngineTest {
protected:
    Camera2D& MakeCamera(glm::vec2 at) {
        auto& object = Create("Camera");
        object.transform().localPosition = {at, 0.0f};
        return object.AddComponent<Camera2D>();
    }
};

TEST_F(Camera2DTest, ScreenAndWorldRoundTrip) {
    Camera2D& camera = MakeCamera({3.25f, -2.0f});
    camera.orthographicSize = 4.5f;
    ASSERT_EQ(Camera2D::Main(), &camera);
    // Without a window, screen points are logical pixels.
    EXPECT_NEAR(glm::distance(camera.ScreenToWorld({640.0f, 360.0f}), camera.viewCenter()), 0.0f, 1e-4f);
    // Screen y grows downwards and world y upwards, so the top row lies above the centre by
    // orthographicSize.
    const glm::vec2 top = camera.ScreenToWorld({640.0f, 0.0f});
    EXPECT_NEAR(top.y - camera.viewCenter().y, 4.5f, 1e-4f) << "orthographic size is half the view height";
    // The last two points lie outside the view, which shows that the conversion does not clamp.
    for (glm::vec2 world : {glm::vec2(0.0f), glm::vec2(3.1f, -7.7f), glm::vec2(-12.0f, 4.0f)}) {
        const glm::vec2 back = camera.ScreenToWorld(camera.WorldToScreen(world));
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    }
}

TEST_F(Camera2DTest, FollowsWithDampingAndPrefersLookAt) {
    Camera2D& camera = MakeCamera({0.0f, 0.0f});
    auto& player = Create("Player");
    player.transform().localPosition = {10.0f, 0.0f, 0.0f};
    camera.follow.Set(&player);
    camera.damping = 0.5f;
    Frames(1);
    const float x = camera.transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f);
    Frames(25); // 0.5 s: 99% of the way
    // One percent of the 10 units is 0.1 left to go, just within the tolerance.
    EXPECT_NEAR(camera.transform().position().x, 10.0f, 0.11f);

    auto& host = Create("Host");
    host.transform().localPosition = {0.0f, 5.0f, 0.0f};
    camera.lookAt.Set(&host);
    // The follow target is still set, so arriving at the host proves that lookAt wins; zero
    // damping makes the camera get there in a single frame.
    camera.damping = 0.0f;
    Frames(1);
    EXPECT_EQ(glm::vec2(camera.transform().position()), glm::vec2(0.0f, 5.0f));
}

TEST_F(Camera2DTest, NoiseShakesTheViewOnlyWithGains) {
    Camera2D& camera = MakeCamera({0.3f, 0.0f});
    const float pixel = camera.unitsPerPixel();
    Frames(3);
    const glm::vec2 still = camera.viewCenter();
    // Adding half a pixel moves whole numbers to the middle of the fmod range. Otherwise rounding
    // could turn 19 into 18.9999 and give a remainder near 1 instead of 0.
    EXPECT_NEAR(std::fmod(std::abs(still.x) / pixel + 0.5f, 1.0f), 0.5f, 1e-3f) << "still: whole pixels";

    camera.amplitudeGain = 5.0f;
    camera.frequencyGain = 5.0f;
    float moved = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // The largest distance over 20 frames is kept, because the noise may pass close to zero in
        // a single one.
        moved = std::max(moved, glm::distance(camera.viewCenter(), glm::vec2(0.3f, 0.0f)));
    }
    EXPECT_GT(moved, 0.01f);
    EXPECT_LT(moved, 5.0f * Camera2D::kNoiseAmplitude * 1.5f);
    EXPECT_EQ(glm::vec2(camera.transform().position()), glm::vec2(0.3f, 0.0f)) << "the object itself stays";

    Camera2D::SetShakeScale(0.0f);
    // A scale of zero stops the shake even though both gains are still 5.
    EXPECT_FALSE(camera.shaking());
    Camera2D::SetShakeScale(1.0f);
}

TEST_F(Camera2DTest, MainIsTheFirstLiveCamera) {
    EXPECT_EQ(Camera2D::Main(), nullptr);
    Camera2D& first = MakeCamera({});
    Camera2D& second = MakeCamera({});
    EXPECT_EQ(Camera2D::Main(), &first);
    // The inactive camera still exists but is passed over, so the next one made takes its place.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera2D::Main(), &second);
}

} // namespace
} // namespace quillmere::testing
