#include "platform/render/RenderFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"

namespace quillmere::testing {
namespace {

using platform::GameObject;
using platform::Image;
using platform::UiRect;

/// Draws canvases through the real renderer (offscreen, software) and reads
/// the frame back.
class UiDrawTest : public RenderTest {
protected:
    UiDrawTest() {
        platform::UiEventSystem::Instance().Reset();
        canvasObject_ = &Create("Canvas");
        canvasObject_->AddComponent<platform::Canvas>();
    }
    ~UiDrawTest() override { platform::UiEventSystem::Instance().Reset(); }

    GameObject& Element(const std::string& name, glm::vec2 topLeft, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& object = Create(name, parent ? parent : canvasObject_);
        object.AddComponent<UiRect>().SetPlacement(topLeft, size);
        return object;
    }
    Image& Box(const std::string& name, glm::vec2 topLeft, glm::vec2 size, glm::vec4 color, GameObject* parent = nullptr) {
        Image& image = Element(name, topLeft, size, parent).AddComponent<Image>();
        image.color = color;
        return image;
    }
    std::vector<std::uint32_t> Draw() {
        graphics_->BeginFrame();
        graphics_->DrawOverlays();
        return graphics_->ReadPixels();
    }

    GameObject* canvasObject_ = nullptr;
};

TEST_F(UiDrawTest, ImagesFillTintAndClipInsideScrollViews) {
    ASSERT_TRUE(graphics_->valid());
    Box("Red", {10, 10}, {100, 50}, {1, 0, 0, 1});
    platform::Button& locked = Box("Locked", {200, 10}, {100, 50}, {1, 1, 1, 1}).gameObject().AddComponent<platform::Button>();
    locked.interactable = false; // written directly: the canvas still tints it before drawing
    Image& view = Box("View", {400, 10}, {100, 50}, {0, 0, 1, 1});
    view.gameObject().AddComponent<platform::ScrollView>();
    Box("Tall", {0, 0}, {100, 300}, {0, 1, 0, 1}, &view.gameObject());
    Image& ring = Box("Ring", {600, 10}, {100, 100}, {1, 1, 1, 1});
    ring.fillMethod = platform::FillMethod::Radial;
    ring.fillAmount = 0.25f;

    const auto pixels = Draw();
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(Pixel(pixels, 50, 30).r, 255);
    EXPECT_EQ(Pixel(pixels, 150, 30).r, 0);
    EXPECT_NEAR(Pixel(pixels, 250, 30).r, 64, 2); // disabled tint 0.5, alpha 0.5 over black
    EXPECT_EQ(Pixel(pixels, 450, 30).g, 255);
    EXPECT_EQ(Pixel(pixels, 450, 100).g, 0); // below the viewport: clipped
    EXPECT_GT(Pixel(pixels, 680, 30).r, 200); // a quarter clockwise from the top: top-right
    EXPECT_EQ(Pixel(pixels, 620, 90).r, 0);
}

TEST_F(UiDrawTest, TextIsRenderedOnceUntilItChanges) {
    GameObject& label = Element("Title", {100, 100}, {400, 80});
    platform::Text& text = label.AddComponent<platform::Text>();
    text.text = "Quillmere";
    text.fontSize = 48;
    text.alignment = platform::TextAlignment::Center;
    auto pixels = Draw();
    int lit = 0;
    for (int y = 100; y < 180; ++y) {
        for (int x = 100; x < 500; ++x) lit += Pixel(pixels, x, y).r > 128;
    }
    EXPECT_GT(lit, 200) << "no font drawn (font file: " << platform::FontLibrary::Instance().path() << ")";
    EXPECT_EQ(Pixel(pixels, 105, 105).r, 0); // centred: the corner stays dark
    Draw();
    EXPECT_EQ(text.renderCount(), 1);
    text.SetText("Quilmerre");
    Draw();
    EXPECT_EQ(text.renderCount(), 2);
}

TEST_F(UiDrawTest, AWrappedTextMeasuresItsLinesWhateverWasDrawnBeforeAtItsSize) {
    // Texts of one size share a font, and it keeps the line alignment of the
    // last one drawn: a key hint beside a prompt was put at the end of the
    // prompt's whole rectangle once a centred text had been drawn.
    GameObject& prompt = Element("Prompt", {100, 300}, {360, 36});
    platform::Text& measured = prompt.AddComponent<platform::Text>();
    measured.text = "Cabinet";
    measured.fontSize = 24;
    const float alone = measured.Measure(360.0f).x;
    ASSERT_GT(alone, 0.0f);
    EXPECT_LT(alone, 200.0f);

    float width = 360.0f;
    for (const platform::TextAlignment alignment : {platform::TextAlignment::Center, platform::TextAlignment::Right}) {
        width += 1.0f; // another width each time: measured anew, not the last answer
        GameObject& other = Element("Line", {100, 100}, {400, 36});
        platform::Text& drawn = other.AddComponent<platform::Text>();
        drawn.text = "+ Ladder";
        drawn.fontSize = 24;
        drawn.alignment = alignment;
        Draw();
        EXPECT_FLOAT_EQ(measured.Measure(width).x, alone);
        engine_.Destroy(other);
        engine_.FlushDestroyed();
    }
}

} // namespace
} // namespace quillmere::testing
