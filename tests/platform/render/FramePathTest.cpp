#include "platform/render/RenderFixture.h"
#include "platform/Transform.h"
#include "platform/render/Camera2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"

namespace quillmere::testing {
namespace {

using platform::GameObject;
using platform::Graphics;
using platform::Light2D;
using platform::RenderService;
using platform::SpriteRenderer;

/// With OpenGL, a window of exactly the logical size is drawn on directly; a
/// frame kept for reading back is drawn into a texture and copied. Both must
/// give the same picture, whichever lights are in view. (The software
/// renderer, all there is on the offscreen video driver, always draws into
/// the texture; run under a display to test OpenGL's direct drawing.)
class FramePathTest : public RenderTest {
protected:
    FramePathTest() {
        engine_.AddService(service_);
        service_.SetPresent(false);
        Create("Camera").AddComponent<platform::Camera2D>();
        auto floor = SolidSprite("test/path-floor", {180, 170, 150, 255});
        auto prop = SolidSprite("test/path-prop", {90, 140, 200, 200}, 24);
        for (int y = -6; y <= 6; ++y) {
            for (int x = -11; x <= 11; ++x) {
                GameObject& tile = Create("Tile");
                tile.transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0.0f};
                tile.AddComponent<SpriteRenderer>().SetSprite(floor);
            }
        }
        for (int i = 0; i < 12; ++i) {
            GameObject& thing = Create("Prop");
            thing.transform().localPosition = {static_cast<float>(i) - 6.0f, static_cast<float>(i % 3) - 1.0f, 0.0f};
            thing.transform().localRotation = static_cast<float>(i * 17);
            auto& r = thing.AddComponent<SpriteRenderer>();
            r.SetSprite(prop);
            r.sortingOrder = 1;
            r.unlit = i % 4 == 0;
        }
        graphics_->AddOverlayLayer(0, [](Graphics& g) { g.FillRect({20, 20, 300, 60}, {0.1f, 0.1f, 0.2f, 0.6f}); });
    }
    ~FramePathTest() override { engine_.RemoveService(service_); }

    Light2D& AddLight(Light2D::LightType type, glm::vec2 at, float rotation, float radius) {
        GameObject& holder = Create("Light");
        holder.transform().localPosition = {at.x, at.y, 0.0f};
        holder.transform().localRotation = rotation;
        Light2D& light = holder.AddComponent<Light2D>();
        light.lightType = type;
        light.pointLightInnerRadius = radius / 4.0f;
        light.pointLightOuterRadius = radius;
        light.intensity = type == Light2D::LightType::Global ? 0.15f : 1.3f;
        return light;
    }

    /// The frame drawn on a fresh renderer, straight to the window or not.
    std::vector<std::uint32_t> DrawWith(bool readBack, bool& direct) {
        graphics_.reset();
        Graphics::Options options;
        options.vsync = false;
        options.readBack = readBack;
        graphics_ = std::make_unique<Graphics>(*window_, options);
        graphics_->AddOverlayLayer(0, [](Graphics& g) { g.FillRect({20, 20, 300, 60}, {0.1f, 0.1f, 0.2f, 0.6f}); });
        Frames(1);
        direct = graphics_->drawsDirect();
        RecordProperty("driver", graphics_->driverName());
        return graphics_->ReadPixels();
    }

    void ExpectBothPathsAlike(const char* what) {
        bool direct = false;
        bool kept = true;
        const auto straight = DrawWith(false, direct);
        const auto copied = DrawWith(true, kept);
        EXPECT_EQ(direct, graphics_->driverName() != "software") << what;
        EXPECT_FALSE(kept) << what;
        ASSERT_EQ(straight.size(), 1280u * 720u) << what;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < straight.size(); ++i) {
            if (straight[i] == copied[i] || differing++ > 0) continue;
            const Rgba a = Pixel(straight, static_cast<int>(i % 1280), static_cast<int>(i / 1280));
            const Rgba b = Pixel(copied, static_cast<int>(i % 1280), static_cast<int>(i / 1280));
            ADD_FAILURE() << what << ": first difference at " << i % 1280 << "," << i / 1280 << ": " << a.r << " "
                          << a.g << " " << a.b << " straight, " << b.r << " " << b.g << " " << b.b << " copied";
        }
        EXPECT_EQ(differing, 0u) << what;
    }

    RenderService service_;
};

TEST_F(FramePathTest, DrawingStraightToTheWindowLooksTheSame) {
    ExpectBothPathsAlike("no light at all: the ambient level only");
    Light2D& spot = AddLight(Light2D::LightType::Spot, {-3.0f, 1.0f}, -60.0f, 5.0f);
    AddLight(Light2D::LightType::Point, {9.5f, -5.0f}, 0.0f, 3.0f); // half off the edge
    ExpectBothPathsAlike("a spot and a point light");
    AddLight(Light2D::LightType::Global, {0.0f, 0.0f}, 0.0f, 1.0f);
    ExpectBothPathsAlike("with a global light");
    spot.transform().localPosition = {40.0f, 0.0f, 0.0f};
    ExpectBothPathsAlike("a light out of view");
    EXPECT_EQ(service_.lastCounts().lights, 2);
}

} // namespace
} // namespace quillmere::testing
