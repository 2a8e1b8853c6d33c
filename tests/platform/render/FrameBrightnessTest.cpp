// The player's brightness is the last step of the frame: it moves the
// finished picture's colours and leaves the light map as the lights made it,
// so a dark part of a room stays darker than a lit one at every setting.
#include "platform/render/RenderFixture.h"
#include "platform/render/Camera2D.h"
#include "platform/render/FrameBrightness.h"
#include "platform/render/Light2D.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"

namespace quillmere::testing {
namespace {

using platform::FrameBrightness;

/// A pale floor in the dark with one spot light pointing right, and a white
/// panel drawn over it as the interface would be.
class FrameBrightnessTest : public RenderTest {
protected:
    FrameBrightnessTest() {
        engine_.AddService(service_);
        service_.SetPresent(false);
        Create("Camera").AddComponent<platform::Camera2D>();
        auto floor = SolidSprite("test/brightness-floor", {200, 200, 200, 255});
        // At 64 pixels a unit the view is 20 by 11.25 units; 23 by 13 tiles cover it with some to
        // spare, so both sampled points lie on floor.
        for (int y = -6; y <= 6; ++y) {
            for (int x = -11; x <= 11; ++x) {
                platform::GameObject& tile = Create("Tile");
                tile.transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0.0f};
                tile.AddComponent<platform::SpriteRenderer>().SetSprite(floor);
            }
        }
        platform::GameObject& holder = Create("Flashlight");
        // An unrotated cone points up, so a quarter turn clockwise aims it right, towards kLitX
        // and away from kDarkX.
        holder.transform().localRotation = -90.0f;
        auto& light = holder.AddComponent<platform::Light2D>();
        light.lightType = platform::Light2D::LightType::Spot;
        light.pointLightInnerRadius = 1.0f;
        light.pointLightOuterRadius = 6.0f;
        light.pointLightInnerAngle = 30.0f;
        light.pointLightOuterAngle = 50.0f;
        graphics_->AddOverlayLayer(0, [](platform::Graphics& g) { g.FillRect({20, 20, 100, 40}, {1, 1, 1, 1}); });
    }
    ~FrameBrightnessTest() override {
        // The brightness is static and outlives the fixture.
        FrameBrightness::Set(FrameBrightness::kNeutral);
        // service_ is a member of this class and is destroyed before the engine in the base class,
        // so the engine must let go of it here.
        engine_.RemoveService(service_);
    }

    // Both images come from the same drawn frame, so a difference between them cannot be due to
    // time passing.
    struct Frame {
        std::vector<std::uint32_t> picture;
        std::vector<std::uint32_t> lightMap;
    };
    // The setting must be in place before the frame runs, since it is applied while that frame is
    // drawn.
    Frame Draw(float brightness) {
        FrameBrightness::Set(brightness);
        Frames(1);
        return {graphics_->ReadPixels(), ReadTarget(graphics_->LogicalTarget("lightmap"))};
    }
    std::vector<std::uint32_t> ReadTarget(SDL_Texture* target) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(1280) * 720);
        // SDL reads pixels from the current render target, so the wanted texture is bound for the
        // read and the former target is restored for the next frame.
        SDL_Texture* was = SDL_GetRenderTarget(graphics_->renderer());
        SDL_SetRenderTarget(graphics_->renderer(), target);
        SDL_RenderReadPixels(graphics_->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1280 * 4);
        SDL_SetRenderTarget(graphics_->renderer(), was);
        return pixels;
    }

    // Three units to either side of the light, at x = 832 and x = 448, on its own row. The right
    // point lies on the cone's axis between the radii 1 and 6, the left one behind the light.
    static constexpr int kLitX = 640 + 3 * 64, kDarkX = 640 - 3 * 64, kY = 360;
    platform::RenderService service_;
};

TEST_F(FrameBrightnessTest, MovesTheFinishedFrameAndLeavesTheLightMap) {
    ASSERT_TRUE(graphics_->valid());
    const Frame neutral = Draw(FrameBrightness::kNeutral);
    const Rgba lit = Pixel(neutral.picture, kLitX, kY);
    const Rgba dark = Pixel(neutral.picture, kDarkX, kY);
    // Stops the test early if the light is not drawn, since the later comparisons would mean
    // nothing without a clear difference.
    ASSERT_GT(lit.r, dark.r + 60) << "the cone lights the floor";

    struct Case {
        float brightness;
        const char* meaning;
        int direction; // the dark pixel moves up (+1) or down (-1)
    };
    for (const Case& c : {Case{1.0f, "brightest: blacks lifted", +1}, Case{0.0f, "darkest: the frame scaled down", -1}}) {
        SCOPED_TRACE(c.meaning);
        const Frame frame = Draw(c.brightness);
        const Rgba litNow = Pixel(frame.picture, kLitX, kY);
        const Rgba darkNow = Pixel(frame.picture, kDarkX, kY);
        EXPECT_EQ(frame.lightMap, neutral.lightMap) << "the light map is the lights' alone";
        // Multiplying by the direction lets one check serve both cases: a drop of 10 times -1 is
        // +10.
        EXPECT_GT((darkNow.r - dark.r) * c.direction, 0) << dark.r << " -> " << darkNow.r;
        // The neutral pixel is sent through the curve to get the expected value; the tolerance of
        // 2 allows for rounding to 8 bits along the way.
        EXPECT_NEAR(darkNow.r, std::lround(255.0f * FrameBrightness::Curve(dark.r / 255.0f, c.brightness)), 2);
        EXPECT_GT(litNow.r, darkNow.r + 30) << "the dark stays darker than the light";
        // The point (60, 40) lies inside the white overlay panel, so the input to the curve is 1.
        EXPECT_NEAR(Pixel(frame.picture, 60, 40).r, std::lround(255.0f * FrameBrightness::Curve(1.0f, c.brightness)), 2)
            << "the interface is part of the frame too";
    }
    // Back to neutral: the frame as drawn, to the byte.
    EXPECT_EQ(Draw(FrameBrightness::kNeutral).picture, neutral.picture);
}

TEST(FrameBrightnessCurve, KeepsTheOrderOfEveryShadeAndWhiteAtMost) {
    for (float brightness : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        // Starts below the range so that shade 0 may come out as exactly 0 and still pass the
        // strict comparison.
        float previous = -1.0f;
        for (int shade = 0; shade <= 255; ++shade) {
            const float out = FrameBrightness::Curve(static_cast<float>(shade) / 255.0f, brightness);
            // Strictly greater, not equal: two neighbouring shades that met in one value would
            // lose detail in the picture.
            EXPECT_GT(out, previous) << "shade " << shade << " at " << brightness;
            EXPECT_LE(out, 1.0f);
            previous = out;
        }
    }
    EXPECT_FLOAT_EQ(FrameBrightness::Curve(0.3f, FrameBrightness::kNeutral), 0.3f);
}

} // namespace
} // namespace quillmere::testing
