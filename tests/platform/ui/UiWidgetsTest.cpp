/*
 * Drives a slider, a toggle and a scrolling list through the UI system by pointer, wheel, focus
 * and submit, then checks values, callbacks and screen rectangles. Callbacks append to a local
 * vector, so one comparison shows both the order of reports and the changes that made none. State
 * carries over from step to step within a test, so a moved or added call shifts the expectations
 * after it.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/RowLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <cmath>
#include <limits>

namespace quillmere::testing {
namespace {

using platform::Button;
using platform::GameObject;
using platform::MoveDirection;
using platform::ScrollView;
using platform::Slider;
using platform::Toggle;
using platform::UiRect;

TEST_F(UiTest, SliderClampsRoundsAndReportsOnlyChanges) {
    Slider& slider = Widget<Slider>("Volume", {100, 100}, {200, 20});
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> reported;
    slider.onValueChanged.push_back([&](float v) { reported.push_back(v); });
    struct Case {
        float in, out;
    };
    // NaN comes last, straight after 99 has left the value at 10, so its fall to the minimum
    // counts as a change and is reported.
    const Case cases[] = {{3.4f, 3}, {3.6f, 4}, {4.2f, 4}, {-5, 0}, {99, 10}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        slider.SetValue(c.in);
        EXPECT_FLOAT_EQ(slider.value(), c.out) << c.in;
    }
    // Six inputs give five reports: 4.2 rounds to the 4 already held.
    EXPECT_EQ(reported, (std::vector<float>{3, 4, 0, 10, 0}));

    // The pointer sets the value along the slider; keys step it while focused.
    reported.clear();
    // 0.74 of the width is 7.4 and rounds to 7; 0.31 is 3.1 and rounds to 3. The release at the
    // same place reports nothing more.
    ui().PointerDown({100 + 0.74f * 200, 110});
    ui().PointerMove({100 + 0.31f * 200, 110});
    ui().PointerUp({100 + 0.31f * 200, 110});
    EXPECT_EQ(reported, (std::vector<float>{7, 3}));
    ui().SetFocus(&slider);
    EXPECT_TRUE(ui().Navigate(MoveDirection::Right));
    EXPECT_FLOAT_EQ(slider.value(), 4);
    EXPECT_EQ(ui().focused(), &slider); // the slider used the key itself

    // A fill child follows the value.
    GameObject& fill = Element("Fill", {0, 0}, {1, 1}, &slider.gameObject());
    slider.fillRect.Set(&fill);
    slider.SetValueWithoutNotify(5);
    // 5 is half of 0 to 10, so the fill takes half of the slider's 200.
    EXPECT_FLOAT_EQ(fill.GetComponent<UiRect>()->ScreenRect().w, 100);
    // 7 and 3 from the pointer and 4 from the key; the silent set adds none.
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(UiTest, ToggleFlipsItsCheckmarkAndReportsChanges) {
    Toggle& toggle = Widget<Toggle>("Vsync", {100, 100}, {40, 40});
    GameObject& check = Element("Check", {5, 5}, {30, 30}, &toggle.gameObject());
    toggle.checkmark.Set(&check);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.activeSelf());
    std::vector<bool> reported;
    toggle.onValueChanged.push_back([&](bool on) { reported.push_back(on); });
    Click({120, 120});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    toggle.SetIsOn(true); // no change, no report
    ui().SetFocus(&toggle);
    ui().Submit();
    EXPECT_FALSE(check.activeSelf());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

class ScrollViewTest : public UiTest {
protected:
    ScrollViewTest() {
        GameObject& viewObject = Element("List", {100, 100}, {300, 100});
        viewObject.AddComponent<platform::Image>();
        view_ = &viewObject.AddComponent<ScrollView>();
        content_ = &Element("Content", {0, 0}, {300, 10}, &viewObject);
        auto& row = content_->AddComponent<platform::RowLayout>();
        row.vertical = true;
        // The content starts 10 high and grows to its ten rows of 40, which makes 400 in a view of
        // 100 and a largest offset of 300.
        row.fitContent = true;
        for (int i = 0; i < 10; ++i) items_.push_back(&Widget<Button>("Item" + std::to_string(i), {0, 0}, {300, 40}, content_));
    }
    bool Visible(const Button& item) const {
        const SDL_FRect r = item.rect()->ScreenRect();
        const SDL_FRect v = view_->viewportRect()->ScreenRect();
        return r.y >= v.y - 0.01f && r.y + r.h <= v.y + v.h + 0.01f;
    }
    ScrollView* view_ = nullptr;
    GameObject* content_ = nullptr;
    std::vector<Button*> items_;
};

TEST_F(ScrollViewTest, FocusMovingOutOfViewScrollsTheContent) {
    ui().SetFocus(items_[0]);
    for (int i = 1; i <= 5; ++i) {
        ui().Navigate(MoveDirection::Down);
        ASSERT_EQ(ui().focused(), items_[i]);
        EXPECT_TRUE(Visible(*items_[i])) << i;
    }
    // Item 5 ends at 240, so the list moves just far enough to put that on the view's lower edge:
    // 240 - 100 = 140.
    EXPECT_FLOAT_EQ(view_->scrollOffset().y, 6 * 40 - 100);
    ui().SetFocus(items_[1]);
    EXPECT_TRUE(Visible(*items_[1]));
    // Going up, the top edge decides: item 1 starts at 40.
    EXPECT_FLOAT_EQ(view_->scrollOffset().y, 40);
}

TEST_F(ScrollViewTest, WheelAndDragScrollWithinTheContentAndClipHits) {
    canvas_->RebuildLayout();
    ui().PointerMove({200, 150});
    ui().Scroll({200, 150}, {0, -1}); // wheel towards the player: further down the list
    EXPECT_FLOAT_EQ(view_->scrollOffset().y, 40);
    ui().Scroll({200, 150}, {0, -100});
    EXPECT_FLOAT_EQ(view_->scrollOffset().y, 400 - 100);
    ui().Scroll({200, 150}, {0, 100});
    EXPECT_FLOAT_EQ(view_->scrollOffset().y, 0);

    // Items scrolled out of the viewport cannot be hit where they would be.
    EXPECT_EQ(ui().Raycast({200, 230}), nullptr);
    // At offset 0, y 150 is 50 into the list, in item 1 (40 to 80). y 230 would be item 3, but the
    // view ends at 200.
    EXPECT_EQ(ui().Raycast({200, 150}), &items_[1]->gameObject());

    // Dragging on an item scrolls the list and does not click it.
    int clicks = 0;
    items_[2]->onClick.push_back([&] { ++clicks; }); // the item under the finger
    ui().PointerDown({200, 190}, 0);
    ui().PointerMove({200, 170}, 0);
    ui().PointerMove({200, 130}, 0);
    ui().PointerUp({200, 130}, 0);
    // The finger rose from 190 to 130, and all 60 count. Item 2 moved with it and is still under
    // the release, so only the drag keeps the click from firing.
    EXPECT_FLOAT_EQ(view_->scrollOffset().y, 60);
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace quillmere::testing
