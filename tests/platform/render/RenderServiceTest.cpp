/*
 * Draws whole frames with the software renderer and checks single pixels, to pin down how lights,
 * sprites and overlays combine. The fixture sets up a floor, a camera and one overlay; a test
 * changes that scene, runs one engine frame through Draw and looks up world points in the pixels
 * read back. The brightness limits follow from the floor's value of 200: lit spots must read above
 * 80 or 120, spots under the default ambient below 40. The last test runs on the plain engine
 * fixture instead, where no Graphics exists.
 */
#include "platform/render/RenderFixture.h"
#include "platform/Transform.h"
#include "platform/render/Camera2D.h"
#include "platform/render/GlobalLight2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"

#include <SDL_image.h>

#include <filesystem>

namespace quillmere::testing {
namespace {

using platform::Camera2D;
using platform::GameObject;
using platform::Graphics;
using platform::Light2D;
using platform::RenderService;
using platform::SpriteRenderer;

/// A dark room: a floor of pale tiles over the whole view, the main camera
/// at the origin (64 logical pixels per unit), and a UI-like panel overlay.
class DarkRoomTest : public RenderTest {
protected:
    DarkRoomTest() {
        engine_.AddService(service_);
        service_.SetPresent(false);
        camera_ = &Create("Camera").AddComponent<Camera2D>();
        // The view is 1280 / 64 = 20 units wide and 720 / 64 = 11.25 high, so 23 by 13 tiles of
        // one unit reach past its edges and a sampled point has floor under it unless a test hides
        // the room.
        auto floor = SolidSprite("test/floor", {200, 200, 200, 255});
        room_ = &Create("Room");
        for (int y = -6; y <= 6; ++y) {
            for (int x = -11; x <= 11; ++x) {
                // Tiles are children of the room, so switching the room off takes the whole floor
                // away at once.
                GameObject& tile = Create("Tile", room_);
                tile.transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0.0f};
                tile.AddComponent<SpriteRenderer>().SetSprite(floor);
            }
        }
        // The returned id is what RemoveOverlayLayer needs to take the panel away again.
        panel_ = graphics_->AddOverlayLayer(0, [](Graphics& g) { g.FillRect({20, 20, 100, 40}, {1, 1, 1, 1}); });
    }
    // The service is a member here and is destroyed before the base class's engine, so the engine
    // has to let go of it first.
    ~DarkRoomTest() override { engine_.RemoveService(service_); }

    // The light sits at the origin and shines along its holder's up(): 0 degrees points to +y, -90
    // to +x. The light reaches 6 units at most, and the outer angle of 50 degrees is the full
    // opening, 25 to each side.
    Light2D& AddSpot(float rotation) {
        GameObject& holder = Create("Flashlight");
        holder.transform().localRotation = rotation;
        Light2D& light = holder.AddComponent<Light2D>();
        light.lightType = Light2D::LightType::Spot;
        light.pointLightInnerRadius = 1.0f;
        light.pointLightOuterRadius = 6.0f;
        light.pointLightInnerAngle = 30.0f;
        light.pointLightOuterAngle = 50.0f;
        return light;
    }
    // Changes to the scene show up only in pixels read after another call, so tests that switch
    // something call this again for each state.
    std::vector<std::uint32_t> Draw() {
        Frames(1);
        return graphics_->ReadPixels();
    }
    /// Logical pixel of a world point under the test camera.
    static std::pair<int, int> At(float x, float y) { return {640 + static_cast<int>(x * 64), 360 - static_cast<int>(y * 64)}; }

    // Declared in the fixture so that tests can switch lighting off and read the counts of the
    // last frame.
    RenderService service_;
    Camera2D* camera_ = nullptr;
    GameObject* room_ = nullptr;
    int panel_ = 0;
};

// With up() turned to +x, the point (3, 0) lies on the cone's axis and within its reach; it is
// logical pixel (640 + 3 * 64, 360) = (832, 360).
TEST_F(DarkRoomTest, FlashlightConeIsTheOnlyWarmLightInADarkRoom) {
    ASSERT_TRUE(graphics_->valid());
    EXPECT_EQ(graphics_->driverName(), "software");
    AddSpot(-90.0f); // up() turned to +x: the cone points right
    const auto pixels = Draw();
    ASSERT_EQ(pixels.size(), 1280u * 720u);
    // The ambient that keeps the room barely visible is not counted as a light.
    EXPECT_EQ(service_.lastCounts().lights, 1);

    const auto [litX, litY] = At(3.0f, 0.0f);
    const Rgba lit = Pixel(pixels, litX, litY);
    EXPECT_GT(lit.r, 120) << "inside the cone";
    EXPECT_GT(lit.r, lit.b) << "the flashlight is warm";

    // Four ways to be outside: behind the light, 45 degrees off the axis where the cone ends at
    // 25, square to the axis, and on the axis but 7 units out, past the radius of 6.
    for (auto [x, y] : {At(-3.0f, 0.0f), At(3.0f, 3.0f), At(0.0f, -4.0f), At(7.0f, 0.0f)}) {
        const Rgba dark = Pixel(pixels, x, y);
        EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 40) << "outside the cone at " << x << "," << y;
        EXPECT_GT(dark.b, 0) << "ambient keeps walls barely readable";
    }
    // The panel covers x 20 to 119 and y 20 to 59, so (60, 40) is inside it. Its white must arrive
    // as a full 255: overlays are drawn after the lighting and are not dimmed by it.
    const Rgba rect = Pixel(pixels, 60, 40);
    EXPECT_EQ(rect.r, 255);
    EXPECT_EQ(rect.g, 255);
    EXPECT_EQ(rect.b, 255);
}

TEST_F(DarkRoomTest, ConeFollowsTheLightsRotation) {
    AddSpot(0.0f); // rotation 0: up() is +y, the cone points up the screen
    const auto pixels = Draw();
    const auto [upX, upY] = At(0.0f, 3.0f);
    const auto [rightX, rightY] = At(3.0f, 0.0f);
    EXPECT_GT(Pixel(pixels, upX, upY).r, 120);
    EXPECT_LT(Pixel(pixels, rightX, rightY).r, 40);
}

// The light is a child of the room and is never switched off itself in the first two steps, so the
// change has to come from its parent's state. Red 1.0 at intensity 0.5 over a floor of 200 gives
// about 100, clear of the limit of 80.
TEST_F(DarkRoomTest, RoomLightShinesOnlyWhileItsRoomIsActive) {
    GameObject& otherRoom = Create("OtherRoom");
    Light2D& roomLight = Create("Light", &otherRoom).AddComponent<Light2D>();
    roomLight.lightType = Light2D::LightType::Global;
    roomLight.color = {1.0f, 0.8f, 0.6f, 1.0f};
    roomLight.intensity = 0.5f;
    const auto [x, y] = At(-3.0f, 0.0f);

    otherRoom.SetActive(false);
    EXPECT_LT(Pixel(Draw(), x, y).r, 40);
    otherRoom.SetActive(true);
    EXPECT_GT(Pixel(Draw(), x, y).r, 80);
    // The room stays active here, so this checks the component's own switch.
    roomLight.SetEnabled(false);
    EXPECT_LT(Pixel(Draw(), x, y).r, 40);
}

// White at intensity 1 leaves the floor at its own 200, give or take 2 for rounding. Disabling the
// component must bring back the dark default rather than keep the last ambient set.
TEST_F(DarkRoomTest, GlobalLight2DSetsTheAmbient) {
    auto& ambient = Create("Ambient").AddComponent<platform::GlobalLight2D>();
    ambient.color = {1, 1, 1, 1};
    ambient.intensity = 1.0f;
    const auto [x, y] = At(-3.0f, 0.0f);
    const Rgba full = Pixel(Draw(), x, y);
    EXPECT_NEAR(full.r, 200, 2);
    ambient.SetEnabled(false);
    EXPECT_LT(Pixel(Draw(), x, y).r, 40);
}

// The 16 px cookie is one unit, or 64 logical pixels, across. The second sample is a whole unit
// above the light's position, beyond the sprite's edge, and must stay dark.
TEST_F(DarkRoomTest, CookieLightTakesTheShapeOfItsSprite) {
    auto cookie = SolidSprite("test/cookie", {255, 255, 255, 255}, 16);
    GameObject& holder = Create("Digit");
    holder.transform().localPosition = {-4.0f, 2.0f, 0.0f};
    Light2D& light = holder.AddComponent<Light2D>();
    light.lightType = Light2D::LightType::Sprite;
    light.cookie.asset = cookie;
    const auto pixels = Draw();
    const auto [inX, inY] = At(-4.0f, 2.0f);
    const auto [outX, outY] = At(-4.0f, 3.0f);
    EXPECT_GT(Pixel(pixels, inX, inY).r, 120);
    EXPECT_LT(Pixel(pixels, outX, outY).r, 40);
}

// Lighting is off so that colours arrive unchanged as 255, and the room is off so that no floor
// tile shows through or is counted. Both sprites stand at the origin and overlap at the sampled
// point.
TEST_F(DarkRoomTest, SpritesDrawBySortingOrderThenCreation) {
    service_.SetLighting(false);
    room_->SetActive(false);
    auto red = SolidSprite("test/red", {255, 0, 0, 255});
    auto blue = SolidSprite("test/blue", {0, 0, 255, 255});
    auto& a = Create("A").AddComponent<SpriteRenderer>();
    a.SetSprite(red);
    a.sortingOrder = 5;
    auto& b = Create("B").AddComponent<SpriteRenderer>();
    b.SetSprite(blue);
    auto [x, y] = At(0.1f, 0.1f);
    EXPECT_EQ(Pixel(Draw(), x, y).r, 255) << "higher sorting order in front";

    a.sortingOrder = 0;
    EXPECT_EQ(Pixel(Draw(), x, y).b, 255) << "same order: the later one in front";

    // The invisible renderer stays enabled, so red showing again proves that the flag alone keeps
    // it from being drawn. It is also why the count at the end can be 0 while B is still active.
    b.visible = false;
    EXPECT_EQ(Pixel(Draw(), x, y).r, 255);
    a.gameObject().SetActive(false);
    EXPECT_EQ(Pixel(Draw(), x, y).r, 0) << "inactive objects are not drawn";
    EXPECT_EQ(service_.lastCounts().sprites, 0);
}

// Both sprites use the same red, so the difference in the result comes from the flag. By sorting
// order alone the mark, at -10, would be hidden beneath the floor at 0.
TEST_F(DarkRoomTest, AnUnlitSpriteKeepsItsColourInTheDark) {
    auto red = SolidSprite("test/red", {255, 0, 0, 255});
    auto& lit = Create("Lit").AddComponent<SpriteRenderer>();
    lit.SetSprite(red);
    lit.transform().localPosition = {-2.0f, 0.0f, 0.0f};
    auto& mark = Create("Mark").AddComponent<SpriteRenderer>();
    mark.SetSprite(red);
    mark.transform().localPosition = {2.0f, 0.0f, 0.0f};
    mark.unlit = true;
    mark.sortingOrder = -10; // over the lit world all the same: it comes after the lights
    const std::vector<std::uint32_t> pixels = Draw();
    const auto [litX, litY] = At(-2.0f, 0.0f);
    const auto [markX, markY] = At(2.0f, 0.0f);
    EXPECT_LT(Pixel(pixels, litX, litY).r, 60) << "under the dark ambient";
    EXPECT_EQ(Pixel(pixels, markX, markY).r, 255);
}

// The layer of order 10 is added before the one of order 5 and must still end up on top, so the
// order number decides and not the time of adding.
TEST_F(DarkRoomTest, OverlaysDrawInOrderAndCanBeRemoved) {
    service_.SetLighting(false);
    graphics_->AddOverlayLayer(10, [](Graphics& g) { g.FillRect({0, 0, 50, 50}, {0, 1, 0, 1}); });
    graphics_->AddOverlayLayer(5, [](Graphics& g) { g.FillRect({0, 0, 50, 50}, {1, 0, 0, 1}); });
    EXPECT_EQ(Pixel(Draw(), 25, 25).g, 255);
    graphics_->RemoveOverlayLayer(panel_);
    // The two squares end at pixel 49 and do not reach (60, 40), and with lighting off the floor
    // shows its plain 200.
    EXPECT_EQ(Pixel(Draw(), 60, 40).r, 200) << "the floor shows where the panel was";
}

// A frame has to be drawn before the shot is taken. Loading the file again with SDL_image shows
// that it decodes and has the size of the logical canvas.
TEST_F(DarkRoomTest, ScreenshotWritesTheFrameAsPng) {
    AddSpot(-90.0f);
    Draw();
    const auto path = std::filesystem::temp_directory_path() / "quillmere_render_shot.png";
    ASSERT_TRUE(graphics_->Screenshot(path.string()));
    SDL_Surface* shot = IMG_Load(path.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

// The precondition is asserted first, since a Graphics left over from elsewhere would make the
// test meaningless. The service is a local and must be removed from the engine before it goes out
// of scope.
TEST_F(EngineTest, RenderServiceWithoutGraphicsDrawsNothing) {
    ASSERT_EQ(platform::Graphics::Current(), nullptr);
    RenderService service;
    engine_.AddService(service);
    Create("Sprite").AddComponent<SpriteRenderer>();
    Create("Light").AddComponent<Light2D>();
    Frames(3);
    EXPECT_EQ(service.lastCounts().sprites, 0);
    engine_.RemoveService(service);
}

} // namespace
} // namespace quillmere::testing
