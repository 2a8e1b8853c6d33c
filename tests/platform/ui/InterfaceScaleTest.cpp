// The interface size scales a canvas up as far as its layout holds: elements
// pinned to opposite edges must not run into each other and what is on the
// screen stays on it; what overlaps at 100% or scrolls is left alone.
#include "UiFixture.h"

#include "platform/ui/InterfaceFit.h"
#include "platform/ui/RowLayout.h"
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

// A column of lines on a canvas that cannot grow (a panel fills the screen's
// width): its texts grow the rest of the way, and a line that follows its
// text takes the height it draws at, wrapping only where what stands beside
// it leaves too little room across.
TEST_F(InterfaceScaleTest, ALineThatFollowsItsTextTakesTheHeightItDrawsAt) {
    struct Case {
        const char* meaning;
        bool wallBeside;
        int lines; // of the long text at 150%
    };
    const Case cases[] = {{"free room beside it: one line", false, 1}, {"a wall beside it: it wraps", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        while (canvasObject_->childCount() > 0) {
            engine_.Destroy(canvasObject_->child(0));
            engine_.FlushDestroyed();
        }
        Pinned("Floor", {0.5f, 1.0f}, {0, -10}, {1280, 60});
        if (c.wallBeside) Pinned("Wall", {0, 0}, {350, 20}, {100, 300});
        platform::GameObject& column = Create("Column", canvasObject_);
        column.AddComponent<UiRect>().SetPlacement({20, 20}, {320, 300});
        auto& row = column.AddComponent<platform::RowLayout>();
        row.vertical = true;
        row.spacing = 4;
        row.fitText = true;
        row.minLength = 26;
        const auto line = [&](const char* name, const char* text) -> platform::Text& {
            platform::GameObject& o = Create(name, &column);
            o.AddComponent<UiRect>().sizeDelta = {320, 26};
            auto& t = o.AddComponent<platform::Text>();
            t.text = text;
            t.fontSize = 18;
            return t;
        };
        platform::Text& longLine = line("Long", "Send a shot back to break the idol");
        platform::Text& shortLine = line("Short", "Find a ladder");
        const auto rectOf = [&](const platform::Text& t) { return canvas_->CanvasToLogical(t.rect()->ScreenRect()); };

        EXPECT_FLOAT_EQ(FactorAt(1.0f), 1.0f);
        EXPECT_FLOAT_EQ(rectOf(longLine).h, 26.0f) << "as authored at 100%";
        EXPECT_FLOAT_EQ(rectOf(shortLine).y, 20.0f + 26.0f + 4.0f);

        EXPECT_FLOAT_EQ(FactorAt(1.5f), 1.0f) << "the floor holds the canvas back";
        const SDL_FRect grown = rectOf(longLine);
        const glm::vec2 picture = longLine.MeasureAt(longLine.WholePixelSize(*canvas_), 0);
        EXPECT_NEAR(grown.h, picture.y * static_cast<float>(c.lines), 1.0f);
        EXPECT_FLOAT_EQ(rectOf(shortLine).y, grown.y + grown.h + 4.0f) << "the next line moves down";
        for (const platform::Text* t : {&longLine, &shortLine}) {
            EXPECT_EQ(t->DrawnPixelSize(*canvas_, rectOf(*t)), t->WholePixelSize(*canvas_)) << t->text;
        }
    }
}

TEST_F(InterfaceScaleTest, ACanvasMadeWhereAnotherStoodIsFittedAsNew) {
    // The next run's HUD is often given the very memory of the last one's; a
    // fit remembered by address skipped laying it out, and a prompt's key
    // hint kept the place the last run's text had left it.
    Pinned("Label", {0.5f, 0.5f}, {0, 0}, {200, 40});
    const std::uint64_t first = canvas_->identity();
    engine_.Destroy(*canvasObject_);
    engine_.FlushDestroyed();
    canvasObject_ = &Create("Canvas");
    canvas_ = &canvasObject_->AddComponent<platform::Canvas>();
    Pinned("Label", {0.5f, 0.5f}, {0, 0}, {200, 40});
    EXPECT_NE(canvas_->identity(), first) << "the same tree on a canvas of its own";

    const Canvas copy(*canvas_);
    EXPECT_NE(copy.identity(), canvas_->identity()) << "a template's copy is a canvas of its own";
}

} // namespace
} // namespace quillmere::testing
