// The interface size scales a canvas up as far as its layout holds: elements
// pinned to opposite edges must not run into each other and what is on the
// screen stays on it; what overlaps at 100% or scrolls is left alone.
#include "UiFixture.h"

#include "platform/ui/InterfaceFit.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace quillmere::testing {
namespace {

using platform::Canvas;
using platform::UiRect;

class InterfaceScaleTest : public UiTest {
public:
    ~InterfaceScaleTest() override { Canvas::SetInterfaceScale(1.0f); }

    /// An element with an image, pinned by its anchors with a fixed size.
    platform::GameObject& Pinned(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                 platform::GameObject* parent = nullptr) {
        platform::GameObject& object = Create(name, parent ? parent : canvasObject_);
        UiRect& rect = object.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        object.AddComponent<platform::Image>();
        return object;
    }
    float FactorAt(float scale) {
        Canvas::SetInterfaceScale(scale);
        canvas_->RebuildLayout();
        return canvas_->interfaceFactor();
    }
};

TEST_F(InterfaceScaleTest, GrowsAsFarAsTheLayoutHolds) {
    struct Case {
        const char* meaning;
        std::function<void(InterfaceScaleTest&)> build;
        float wanted;
        float expected;
    };
    const Case cases[] = {
        {"corners far apart: the whole step", [](InterfaceScaleTest& t) {
             t.Pinned("Left", {0, 0}, {10, 10}, {200, 40});
             t.Pinned("Right", {1, 0}, {-10, 10}, {200, 40});
         }, 1.5f, 1.5f},
        {"a wide centred panel stops at the screen's edge (1280 / 1000)", [](InterfaceScaleTest& t) {
             t.Pinned("Panel", {0.5f, 0.5f}, {0, 0}, {1000, 300});
         }, 1.5f, 1.28f},
        {"two labels pinned left and right meet in the middle (1280 / 1100)", [](InterfaceScaleTest& t) {
             t.Pinned("Battery", {0, 1}, {0, 0}, {600, 40});
             t.Pinned("Map", {1, 1}, {0, 0}, {500, 40});
         }, 1.5f, 1280.0f / 1100.0f},
        {"a label on its background was laid over it on purpose", [](InterfaceScaleTest& t) {
             t.Pinned("Backdrop", {0.5f, 0.5f}, {0, 0}, {300, 300});
             t.Pinned("Label", {0.5f, 0.5f}, {0, 0}, {200, 40});
         }, 1.5f, 1.5f},
        {"an element off the screen at 100% does not hold the rest back", [](InterfaceScaleTest& t) {
             t.Pinned("SlideIn", {1, 0.5f}, {400, 0}, {200, 200});
         }, 1.25f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        while (canvasObject_->childCount() > 0) {
            engine_.Destroy(canvasObject_->child(0));
            engine_.FlushDestroyed();
        }
        c.build(*this);
        EXPECT_NEAR(FactorAt(c.wanted), c.expected, 0.011f);
        EXPECT_NEAR(canvas_->scaleFactor(), c.expected, 0.011f) << "logical pixels per canvas pixel";
        EXPECT_FLOAT_EQ(FactorAt(1.0f), 1.0f) << "back to 100%";
    }
}

TEST_F(InterfaceScaleTest, ScrolledContentIsLeftAloneAndEachPageIsFittedWhenShown) {
    // A list inside a scroll view is longer than the screen by design.
    platform::GameObject& viewport = Pinned("Viewport", {0.5f, 0.5f}, {0, 0}, {400, 300});
    platform::GameObject& content = Create("Content", &viewport);
    content.AddComponent<UiRect>().SetPlacement({0, 0}, {400, 2000});
    Pinned("Item", {0, 0}, {0, 1800}, {400, 100}, &content);
    viewport.AddComponent<platform::ScrollView>().content = platform::ObjectRef(&content);
    // A wide page, hidden for now: the canvas takes the whole step.
    platform::GameObject& page = Pinned("Page", {0.5f, 0.5f}, {0, 0}, {1100, 200});
    page.SetActive(false);
    EXPECT_FLOAT_EQ(FactorAt(1.5f), 1.5f);
    // Shown in place of the list, it is fitted on its own, at once.
    viewport.SetActive(false);
    page.SetActive(true);
    canvas_->RebuildLayout();
    EXPECT_NEAR(canvas_->interfaceFactor(), 1280.0f / 1100.0f, 0.011f);
    page.SetActive(false);
    viewport.SetActive(true);
    canvas_->RebuildLayout();
    EXPECT_FLOAT_EQ(canvas_->interfaceFactor(), 1.5f);
}

TEST_F(InterfaceScaleTest, ElementsGrowWithTheirCanvasAndPointersFollow) {
    platform::GameObject& label = Pinned("Label", {0, 0}, {100, 100}, {200, 40});
    label.AddComponent<platform::Text>().text = "Battery";
    FactorAt(1.5f);
    // Canvas pixel (100, 100) is now logical (150, 150): the label is there.
    const SDL_FRect onScreen = canvas_->CanvasToLogical(label.GetComponent<UiRect>()->ScreenRect());
    EXPECT_FLOAT_EQ(onScreen.x, 150.0f);
    EXPECT_FLOAT_EQ(onScreen.w, 300.0f);
    EXPECT_EQ(ui().Raycast({160.0f, 160.0f}), &label);
    EXPECT_EQ(ui().Raycast({110.0f, 110.0f}), nullptr);
}

} // namespace
} // namespace quillmere::testing
