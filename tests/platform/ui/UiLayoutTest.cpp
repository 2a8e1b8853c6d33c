/*
 * Checks UI layout arithmetic against hand-worked numbers on the fixture's 1280x720 canvas, with
 * no window and no drawing. Anchored rectangles and canvas scaling are read straight after their
 * fields are set. Grids and rows write their children's rectangles during RebuildLayout, so those
 * tests set the fields, rebuild, then read. Expected rectangles are in canvas pixels, with y
 * growing downwards.
 */
#include "UiFixture.h"

#include "platform/render/Camera2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RowLayout.h"

namespace quillmere::testing {
namespace {

using platform::GameObject;
using platform::GridLayout;
using platform::RowLayout;
using platform::UiRect;

// Compares field by field so a failure shows which edge is off. Failures are reported at these
// lines rather than the caller's, so callers that loop add a SCOPED_TRACE.
void ExpectRect(const SDL_FRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

TEST_F(UiTest, AnchoredRectanglesInTheCanvasAndNested) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        SDL_FRect expected;
    };
    // Anchors are fractions of the parent, sizeDelta is added to the span between them, and the
    // pivot is the point of the rectangle that the position places. Bottom-right: the anchor is at
    // (1280, 720), the offset gives (1270, 710), and taking off the full 50x40 size leaves (1220,
    // 670).
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"top-left corner, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {50, 40}, {20, 30, 50, 40}},
        {"bottom-right, pivot bottom-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}, {1220, 670, 50, 40}},
        {"stretched with a 10 px margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"stretched across, fixed height at the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 1280, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiRect& rect = Create(c.what, canvasObject_).AddComponent<UiRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(rect.ScreenRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    }

    // Nested: the parent is the nearest UiRect up the tree, even across a plain object.
    GameObject& panel = Element("Panel", {100, 50}, {400, 200});
    GameObject& group = Create("Group", &panel);
    UiRect& inner = Create("Inner", &group).AddComponent<UiRect>();
    // The anchors span the panel's right half: x is 100 + 200 + 5 = 305 and the width 200 - 10 =
    // 190; y is 50 + 10 = 60 and the height 200 - 20 = 180.
    inner.anchorMin = {0.5f, 0.0f};
    inner.anchorMax = {1.0f, 1.0f};
    inner.pivot = {0.0f, 0.0f};
    inner.sizeDelta = {-10.0f, -20.0f};
    inner.anchoredPosition = {5.0f, 10.0f};
    EXPECT_EQ(inner.parentRect(), panel.GetComponent<UiRect>());
    ExpectRect(inner.ScreenRect(), 305, 60, 190, 180);
    // The child follows its parent without a layout rebuild.
    panel.GetComponent<UiRect>()->Move({10, 0});
    EXPECT_FLOAT_EQ(inner.ScreenRect().x, 315);
}

TEST_F(UiTest, CanvasScalesItsReferenceResolutionToTheScreen) {
    canvas_->referenceResolution = {640, 360};
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas_->size(), glm::vec2(640, 360));
    EXPECT_EQ(canvas_->LogicalToCanvas({1280, 720}), glm::vec2(640, 360));
    // A taller reference fits the height and widens the canvas to cover the screen.
    canvas_->referenceResolution = {1280, 1440};
    // The smaller ratio wins: 1280 / 1280 = 1 against 720 / 1440 = 0.5. The canvas is then 1280 /
    // 0.5 = 2560 wide.
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas_->size(), glm::vec2(2560, 1440));
    UiRect& full = Create("Full", canvasObject_).AddComponent<UiRect>();
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    ExpectRect(full.ScreenRect(), 0, 0, 2560, 1440);
}

// A note in the house: the canvas hangs at its object, seen through the camera.
TEST_F(UiTest, AWorldCanvasSitsAtItsObjectAndTakesNoPointerOrKeys) {
    platform::Camera2D& camera = Create("Camera").AddComponent<platform::Camera2D>();
    camera.transform().SetPosition(glm::vec2(10.0f, 5.0f));
    const float perUnit = 1.0f / camera.unitsPerPixel(); // logical pixels per world unit
    canvas_->worldSpace = true;
    // The scale comes from the camera here, perUnit / (perUnit / 2) = 2, and the canvas keeps its
    // reference size instead of growing to cover the screen.
    canvas_->pixelsPerUnit = perUnit / 2.0f; // a canvas pixel is two logical pixels
    canvas_->referenceResolution = {200, 100};
    canvasObject_->transform().SetPosition(glm::vec2(12.0f, 5.0f));
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas_->size(), glm::vec2(200, 100));
    // The object is two world units right of the camera, whose own position shows at the screen's
    // middle, (640, 360).
    const glm::vec2 centre(640.0f + 2.0f * perUnit, 360.0f);
    // The canvas is centred on its object: 200x100 at scale 2 covers 400x200 logical pixels, so
    // its corner is 200 left and 100 up.
    const glm::vec2 topLeft = canvas_->CanvasToLogical(glm::vec2(0.0f));
    EXPECT_NEAR(topLeft.x, centre.x - 200.0f, 1e-3);
    EXPECT_NEAR(topLeft.y, centre.y - 100.0f, 1e-3);
    const glm::vec2 back = canvas_->LogicalToCanvas(centre);
    EXPECT_NEAR(back.x, 100.0f, 1e-3);
    EXPECT_NEAR(back.y, 50.0f, 1e-3);

    // The camera moves on: the canvas stays put in the world.
    camera.transform().SetPosition(glm::vec2(12.0f, 5.0f));
    EXPECT_NEAR(canvas_->CanvasToLogical(glm::vec2(100.0f, 50.0f)).x, 640.0f, 1e-3);

    // The button fills the canvas, which the camera move has centred on the screen, so the click
    // below is right over it and only worldSpace keeps it from counting.
    platform::Button& button = Widget<platform::Button>("Button", {0, 0}, {200, 100});
    int clicks = 0;
    button.onClick.push_back([&] { ++clicks; });
    Click(glm::vec2(640.0f, 360.0f));
    ui().Navigate(platform::MoveDirection::Down);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui().focused(), nullptr);
}

TEST_F(UiTest, GridPlacesActiveChildrenRowByRow) {
    GameObject& gridObject = Element("Grid", {100, 100}, {400, 300});
    GridLayout& grid = gridObject.AddComponent<GridLayout>();
    grid.constraintCount = 2;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.padding = 4;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(&Element("Cell" + std::to_string(i), {0, 0}, {1, 1}, &gridObject));
    cells[1]->SetActive(false); // inactive cells take no place
    Create("NoRect", &gridObject);
    canvas_->RebuildLayout();
    // Each step is cell plus spacing, from the grid's corner plus padding: 100 + 4 + 110 = 214
    // across, 100 + 4 + 55 = 159 down.
    const glm::vec2 expected[] = {{104, 104}, {214, 104}, {104, 159}, {214, 159}, {104, 214}};
    const GameObject* laidOut[] = {cells[0], cells[2], cells[3], cells[4], cells[5]};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectRect(laidOut[i]->GetComponent<UiRect>()->ScreenRect(), expected[i].x, expected[i].y, 100, 50);
    }
    // Without a column count the width decides: (400 - 8 + 10) / 110 = 3 columns.
    grid.constraintCount = 0;
    EXPECT_EQ(grid.columns(), 3);
    grid.fitHeight = true;
    canvas_->RebuildLayout();
    // Five active cells in three columns make two rows, so the height becomes 113 in place of 300.
    EXPECT_FLOAT_EQ(gridObject.GetComponent<UiRect>()->size().y, 2 * 50 + 5 + 8);
}

TEST_F(UiTest, VerticalRowStacksChildrenAndFitsItsLength) {
    GameObject& column = Element("Column", {0, 0}, {300, 10});
    RowLayout& row = column.AddComponent<RowLayout>();
    row.vertical = true;
    row.spacing = 6;
    row.padding = 10;
    row.stretchCross = true;
    row.fitContent = true;
    Element("A", {50, 50}, {80, 30}, &column);
    Element("B", {0, 0}, {80, 40}, &column);
    canvas_->RebuildLayout();
    // The row overrides A's own position and width: x and y come from the padding, and the width
    // is 300 - 2 * 10 = 280. B follows at 10 + 30 + 6 = 46.
    ExpectRect(column.FindChild("A")->GetComponent<UiRect>()->ScreenRect(), 10, 10, 280, 30);
    ExpectRect(column.FindChild("B")->GetComponent<UiRect>()->ScreenRect(), 10, 46, 280, 40);
    EXPECT_FLOAT_EQ(column.GetComponent<UiRect>()->size().y, 10 + 30 + 6 + 40 + 10);
}

} // namespace
} // namespace quillmere::testing
