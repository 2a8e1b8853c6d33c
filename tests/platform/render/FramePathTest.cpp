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
    std::vector<std::uint32_t> DrawWith(bool readBack, bool& direct, bool shortcuts = true) {
        graphics_.reset();
        Graphics::Options options;
        options.vsync = false;
        options.readBack = readBack;
        graphics_ = std::make_unique<Graphics>(*window_, options);
        graphics_->SetShortcuts(shortcuts);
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
        ExpectSamePixels(straight, copied, what, "straight", "copied");
    }

    /// Sprite runs sent as one draw, opaque sprites written unblended and
    /// lights clipped to their reach, against every sprite copied and
    /// blended on its own and every light drawn whole, on both paths.
    void ExpectShortcutsAlike(const char* what) {
        for (bool readBack : {false, true}) {
            bool direct = false;
            const auto plain = DrawWith(readBack, direct, false);
            const auto quick = DrawWith(readBack, direct, true);
            ExpectSamePixels(quick, plain, what, "with the shortcuts", "without");
        }
    }

    void ExpectSamePixels(const std::vector<std::uint32_t>& one, const std::vector<std::uint32_t>& other,
                          const char* what, const char* oneName, const char* otherName) {
        ASSERT_EQ(one.size(), 1280u * 720u) << what;
        ASSERT_EQ(other.size(), one.size()) << what;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < one.size(); ++i) {
            if (one[i] == other[i] || differing++ > 0) continue;
            const Rgba a = Pixel(one, static_cast<int>(i % 1280), static_cast<int>(i / 1280));
            const Rgba b = Pixel(other, static_cast<int>(i % 1280), static_cast<int>(i / 1280));
            ADD_FAILURE() << what << ": first difference at " << i % 1280 << "," << i / 1280 << ": " << a.r << " "
                          << a.g << " " << a.b << " " << oneName << ", " << b.r << " " << b.g << " " << b.b << " "
                          << otherName;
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

/// Two frames of one picture, the second with a transparent column: a sheet.
std::pair<std::shared_ptr<platform::Sprite>, std::shared_ptr<platform::Sprite>> SheetSprites() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 60, 40, 255));
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 16; x += 3) row[x] = SDL_MapRGBA(s->format, 40, 200, 90, 255);
        row[16 + y % 16] = SDL_MapRGBA(s->format, 0, 0, 0, 0);
    }
    auto texture = platform::Texture::FromSurface(s, "test/path-sheet");
    std::shared_ptr<platform::Sprite> frames[2];
    for (int k = 0; k < 2; ++k) {
        frames[k] = std::make_shared<platform::Sprite>();
        frames[k]->name = "test/path-sheet#" + std::to_string(k);
        frames[k]->texture = texture;
        frames[k]->rect = {16 * k, 0, 16, 16};
        frames[k]->pivot = {0.25f, 0.75f};
    }
    return {frames[0], frames[1]};
}

TEST_F(FramePathTest, ShortcutsDrawTheSamePixels) {
    // Runs of one texture broken by others, opaque and see-through frames
    // of a sheet, faded and tinted sprites, flips, turns (a whole turn
    // too), odd pivots and sizes, under a spot, a point and a cookie light.
    auto [solid, holed] = SheetSprites();
    auto glass = SolidSprite("test/path-glass", {250, 250, 250, 90}, 8);
    for (int i = 0; i < 40; ++i) {
        GameObject& thing = Create("Thing");
        thing.transform().localPosition = {static_cast<float>(i % 10) * 1.7f - 8.3f,
                                           static_cast<float>(i / 10) * 1.9f - 3.1f, 0.0f};
        const float turns[] = {0.0f, 0.0f, 33.0f, 360.0f, -90.0f};
        thing.transform().localRotation = turns[i % 5];
        if (i % 6 == 5) thing.transform().localScale = {1.37f, -0.81f, 1.0f};
        auto& r = thing.AddComponent<SpriteRenderer>();
        r.SetSprite(i % 7 == 3 ? glass : i % 3 == 0 ? holed : solid);
        r.sortingOrder = 2 + i % 2;
        r.flipX = i % 4 == 1;
        r.flipY = i % 8 == 2;
        if (i % 9 == 4) r.color = {1.0f, 1.0f, 1.0f, 0.5f};
        if (i % 11 == 6) r.color = {0.3f, 0.9f, 0.6f, 1.0f};
    }
    ExpectShortcutsAlike("no light");
    AddLight(Light2D::LightType::Spot, {-3.0f, 1.0f}, -60.0f, 5.0f);
    AddLight(Light2D::LightType::Spot, {4.0f, -2.0f}, 127.0f, 3.5f).pointLightOuterAngle = 100.0f;
    AddLight(Light2D::LightType::Point, {9.5f, -5.0f}, 0.0f, 3.0f);
    Light2D& cookie = AddLight(Light2D::LightType::Sprite, {2.0f, 3.0f}, 20.0f, 1.0f);
    cookie.cookie.asset = holed;
    ExpectShortcutsAlike("spot, point and cookie lights");
    AddLight(Light2D::LightType::Global, {0.0f, 0.0f}, 0.0f, 1.0f);
    ExpectShortcutsAlike("with a global light");
}

} // namespace
} // namespace quillmere::testing
