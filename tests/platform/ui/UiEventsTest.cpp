#include "UiFixture.h"

#include "../render/RenderFixture.h"
#include "platform/input/DeviceControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"

namespace quillmere::testing {
namespace {

using platform::Button;
using platform::DeviceControl;
using platform::GameObject;
using platform::InputSystem;
using platform::MoveDirection;
using platform::SelectionState;

class UiEventsTest : public UiTest {
protected:
    Button& MakeButton(const std::string& name, glm::vec2 topLeft, glm::vec2 size = {200, 50}) {
        GameObject& object = Element(name, topLeft, size);
        object.AddComponent<platform::Image>();
        object.AddComponent<PointerProbe>(&log_); // before the button: its events are logged first
        Button& button = object.AddComponent<Button>();
        button.onClick.push_back([this, name] { log_.Add(name + ":onClick"); });
        return button;
    }
    /// Presses and releases a key through the input system, a frame each.
    void Tap(const std::string& key) {
        InputSystem& input = InputSystem::Instance();
        const DeviceControl control = DeviceControl::Parse("<Keyboard>/" + key);
        input.QueueValue(control, 1.0f);
        input.Update(clock_ += 0.02);
        ui().Tick(0.02);
        input.QueueValue(control, 0.0f);
        input.Update(clock_ += 0.02);
        ui().Tick(0.02);
    }
    CallLog log_;
    double clock_ = 0.0;
};

TEST_F(UiEventsTest, ClickingAButtonFiresOnceWithEnterAndExitAroundIt) {
    Button& play = MakeButton("Play", {100, 100});
    const glm::vec2 inside(150, 120);
    ui().PointerMove({10, 10});
    ui().PointerMove(inside);
    ui().PointerMove(inside + glm::vec2(5, 0)); // moving within sends nothing more
    EXPECT_EQ(play.CurrentState(), SelectionState::Highlighted);
    ui().PointerDown(inside);
    EXPECT_EQ(play.CurrentState(), SelectionState::Pressed);
    ui().PointerUp(inside);
    ui().PointerMove({700, 600});
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"Play:Enter", "Play:Down", "Play:Up", "Play:Click", "Play:onClick",
                                                    "Play:Exit"}));
    EXPECT_EQ(play.CurrentState(), SelectionState::Normal);

    // Pressed on the button, released elsewhere: no click.
    log_.calls.clear();
    ui().PointerMove(inside);
    ui().PointerDown(inside);
    ui().PointerMove({700, 600});
    ui().PointerUp({700, 600});
    EXPECT_EQ(log_.Count("Play:onClick"), 0);
    EXPECT_EQ(log_.Count("Play:Up"), 1);
}

// A slow frame: the button goes down and up again before the UI looks.
// The pointer arrives in the canvas's logical pixels (the renderer scales
// mouse events): in a window twice the canvas's size a click lands on the
// button under it, not at half its coordinates.
TEST_F(UiEventsTest, AClickInAWindowWiderThanTheCanvasLandsUnderThePointer) {
    const WideWindow wide;
    ASSERT_TRUE(wide.graphics->valid());
    MakeButton("Far", {500, 300});
    InputSystem& input = InputSystem::Instance();
    input.QueueValue(DeviceControl::Parse("<Mouse>/position"), glm::vec2(600, 325));
    input.QueueValue(DeviceControl::Parse("<Mouse>/leftButton"), 1.0f);
    input.QueueValue(DeviceControl::Parse("<Mouse>/leftButton"), 0.0f);
    input.Update(clock_ += 0.02);
    ui().Tick(0.02);
    EXPECT_EQ(log_.Count("Far:onClick"), 1);
}

// A phone held sideways (19.5:9) letterboxes the frame left and right. SDL
// hands fingers over as fractions of the frame once a renderer draws it;
// a tap on a small button near the edge lands on it, not a letterbox away.
TEST_F(UiEventsTest, ATapInAPhoneShapedWindowLandsUnderTheFinger) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Window::Options options;
    options.hidden = true;
    options.width = 1560; // the frame's 1280 and 140 of letterbox on each side
    options.height = 720;
    platform::Window window(options);
    platform::Graphics::Options graphicsOptions;
    graphicsOptions.vsync = false;
    graphicsOptions.forceSoftware = true;
    platform::Graphics graphics(window, graphicsOptions);
    ASSERT_TRUE(graphics.valid());
    SDL_SetRenderTarget(graphics.renderer(), nullptr); // between frames
    MakeButton("Edge", {1000, 600}, {100, 50});
    MakeButton("Near", {1120, 600}, {100, 50});
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event touch{};
        touch.type = type;
        touch.tfinger.touchId = 1;
        touch.tfinger.fingerId = 7;
        touch.tfinger.windowID = SDL_GetWindowID(window.sdl());
        touch.tfinger.x = (140.0f + 1050.0f) / 1560.0f; // the middle of Edge, on the window
        touch.tfinger.y = 625.0f / 720.0f;
        SDL_PushEvent(&touch); // SDL's renderer sees it on the way in, as a real one
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) ui().HandleSdlEvent(event);
    EXPECT_EQ(log_.Count("Edge:onClick"), 1);
    EXPECT_EQ(log_.Count("Near:onClick"), 0);
}

TEST_F(UiEventsTest, PressesShorterThanAFrameStillCount) {
    Button& play = MakeButton("Play", {100, 100});
    MakeButton("Quit", {100, 200});
    InputSystem& input = InputSystem::Instance();
    const auto within = [&](const std::string& control) {
        const DeviceControl c = DeviceControl::Parse(control);
        input.QueueValue(c, 1.0f);
        input.QueueValue(c, 0.0f);
        input.Update(clock_ += 0.02);
        ui().Tick(0.02);
    };
    input.QueueValue(DeviceControl::Parse("<Mouse>/position"), glm::vec2(150, 120));
    within("<Mouse>/leftButton");
    EXPECT_EQ(log_.Count("Play:onClick"), 1);

    ui().SetFocus(&play);
    within("<Keyboard>/downArrow");
    ASSERT_NE(ui().focused(), nullptr);
    EXPECT_EQ(ui().focused()->gameObject().name(), "Quit");
    within("<Keyboard>/enter");
    EXPECT_EQ(log_.Count("Quit:onClick"), 1);
    int cancels = 0;
    ui().onCancel.push_back([&] { ++cancels; });
    within("<Keyboard>/escape");
    EXPECT_EQ(cancels, 1);
    // Held across frames, a key still acts once.
    input.QueueValue(DeviceControl::Parse("<Keyboard>/enter"), 1.0f);
    for (int i = 0; i < 3; ++i) {
        input.Update(clock_ += 0.02);
        ui().Tick(0.02);
    }
    EXPECT_EQ(log_.Count("Quit:onClick"), 2);
}

TEST_F(UiEventsTest, TopMostTargetWinsAndNonTargetsLetThePointerThrough) {
    Button& below = MakeButton("Below", {100, 100});
    GameObject& label = Element("Label", {100, 100}, {200, 50}); // drawn later, on top
    platform::Image& cover = label.AddComponent<platform::Image>();
    Click({150, 120});
    EXPECT_EQ(log_.Count("Below:onClick"), 0);
    cover.raycastTarget = false;
    Click({150, 120});
    EXPECT_EQ(log_.Count("Below:onClick"), 1);
    // A canvas with a higher sorting order is above, whatever the order of creation.
    GameObject& overlayObject = Create("Overlay");
    overlayObject.AddComponent<platform::Canvas>().sortingOrder = 5;
    Element("Blocker", {0, 0}, {1280, 720}, &overlayObject).AddComponent<platform::Image>();
    EXPECT_EQ(ui().Raycast({150, 120}), overlayObject.FindChild("Blocker"));
    overlayObject.SetActive(false);
    EXPECT_EQ(ui().Raycast({150, 120}), &below.gameObject());
}

TEST_F(UiEventsTest, ANonInteractableButtonNeitherClicksNorSubmits) {
    Button& locked = MakeButton("Locked", {100, 100});
    locked.SetInteractable(false);
    EXPECT_EQ(locked.CurrentState(), SelectionState::Disabled);
    Click({150, 120});
    ui().SetFocus(&locked);
    EXPECT_FALSE(ui().Submit());
    locked.Press();
    EXPECT_EQ(log_.Count("Locked:onClick"), 0);
    // It still blocks what lies under it.
    EXPECT_EQ(ui().Raycast({150, 120}), &locked.gameObject());
}

TEST_F(UiEventsTest, KeysMoveTheFocusAroundAGridAndEnterActivates) {
    GameObject& gridObject = Element("Grid", {400, 200}, {420, 120});
    auto& grid = gridObject.AddComponent<platform::GridLayout>();
    grid.constraintCount = 2;
    grid.cellSize = {200, 50};
    grid.spacing = {20, 20};
    std::vector<Button*> buttons;
    for (const char* name : {"TL", "TR", "BL", "BR"}) {
        Button& b = Widget<Button>(name, {0, 0}, {10, 10}, &gridObject);
        b.onClick.push_back([this, name] { log_.Add(std::string(name) + ":onClick"); });
        buttons.push_back(&b);
    }
    auto focusedName = [this] { return ui().focused() ? ui().focused()->gameObject().name() : std::string("none"); };

    // The first move with nothing focused picks the first control.
    Tap("rightArrow");
    EXPECT_EQ(focusedName(), "TL");
    EXPECT_EQ(buttons[0]->CurrentState(), SelectionState::Highlighted);
    struct Step {
        const char* key;
        const char* expected;
    };
    const Step steps[] = {{"rightArrow", "TR"}, {"rightArrow", "TR"}, {"downArrow", "BR"}, {"a", "BL"},
                          {"w", "TL"},          {"s", "BL"},          {"d", "BR"}};
    for (const Step& step : steps) {
        Tap(step.key);
        EXPECT_EQ(focusedName(), step.expected) << step.key;
    }
    EXPECT_EQ(buttons[0]->CurrentState(), SelectionState::Normal);
    Tap("enter");
    Tap("space");
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"BR:onClick", "BR:onClick"}));

    // Navigation skips controls that cannot be used: left of BR is BL, locked, so TL.
    buttons[2]->SetInteractable(false);
    Tap("leftArrow");
    EXPECT_EQ(focusedName(), "TL");

    // The focused control goes away: the focus moves to the first usable one.
    buttons[0]->gameObject().SetActive(false);
    ui().Tick(0.02);
    EXPECT_EQ(focusedName(), "TR");

    // Escape is a cancel the game hooks.
    int cancels = 0;
    ui().onCancel.push_back([&] { ++cancels; });
    Tap("escape");
    EXPECT_EQ(cancels, 1);
}

// Keys only: a button opens a panel, Back closes it, and the focus comes back
// to the button that opened it rather than to the menu's first one.
TEST_F(UiEventsTest, ClosingAPanelGivesTheFocusBackToTheButtonThatOpenedIt) {
    GameObject& home = Element("Home", {0, 0}, {400, 300});
    Button& first = Widget<Button>("First", {0, 0}, {200, 50}, &home);
    Button& opener = Widget<Button>("Opener", {0, 100}, {200, 50}, &home);
    GameObject& panel = Element("Panel", {500, 0}, {400, 300});
    Button& back = Widget<Button>("Back", {0, 0}, {200, 50}, &panel);
    panel.SetActive(false);
    const auto focusedName = [this] { return ui().focused() ? ui().focused()->gameObject().name() : std::string("none"); };
    ui().SetFocus(&opener);
    opener.onClick.push_back([&] {
        home.SetActive(false);
        panel.SetActive(true);
    });
    back.onClick.push_back([&] {
        panel.SetActive(false);
        home.SetActive(true);
    });

    Tap("enter");
    ui().Tick(0.02);
    EXPECT_EQ(focusedName(), "Back");
    Tap("enter");
    ui().Tick(0.02);
    EXPECT_EQ(focusedName(), "Opener");
    // The same again: the trail does not grow stale.
    Tap("enter");
    Tap("enter");
    ui().Tick(0.02);
    EXPECT_EQ(focusedName(), "Opener");
    EXPECT_NE(&first, ui().focused());
}

TEST_F(UiEventsTest, GamepadNavigatesWithRepeatSubmitsAndCancels) {
    Button& a = MakeButton("A", {100, 100});
    MakeButton("B", {400, 100});
    MakeButton("C", {700, 100});
    ui().SetFocus(&a);
    InputSystem& input = InputSystem::Instance();
    const DeviceControl stick = DeviceControl::Parse("<Gamepad>/leftStick");
    auto frame = [&](double seconds) {
        input.Update(0.0);
        ui().Tick(seconds);
    };
    input.QueueValue(stick, glm::vec2(0.9f, 0.2f));
    frame(0.02);
    EXPECT_EQ(ui().focused()->gameObject().name(), "B");
    frame(0.2); // held, but not yet repeating
    EXPECT_EQ(ui().focused()->gameObject().name(), "B");
    frame(0.25);
    EXPECT_EQ(ui().focused()->gameObject().name(), "C");
    input.QueueValue(stick, glm::vec2(0.0f));
    frame(0.02);
    input.QueueValue(DeviceControl::Parse("<Gamepad>/buttonSouth"), 1.0f);
    frame(0.02);
    frame(0.02); // held: one submit only
    EXPECT_EQ(log_.Count("C:onClick"), 1);
    int cancels = 0;
    ui().onCancel.push_back([&] { ++cancels; });
    input.QueueValue(DeviceControl::Parse("<Gamepad>/buttonEast"), 1.0f);
    frame(0.02);
    EXPECT_EQ(cancels, 1);
}

TEST_F(UiEventsTest, HoverSurvivesDeactivationWithoutANewEnter) {
    GameObject& card = Element("Card", {100, 100}, {200, 200});
    card.AddComponent<platform::Image>();
    card.AddComponent<PointerProbe>(&log_);
    Element("Icon", {10, 10}, {50, 50}, &card).AddComponent<platform::Image>();
    ui().PointerMove({120, 120}); // on the icon: the card under it is entered too
    ui().PointerMove({200, 200}); // onto the card itself: still inside, nothing new
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"Card:Enter"}));
    card.SetActive(false);
    card.SetActive(true);
    ui().PointerMove({201, 200});
    EXPECT_EQ(log_.Count("Card:Enter"), 1);
    card.SetActive(false);
    ui().PointerMove({202, 200}); // moving while it is gone: no exit to an inactive object
    card.SetActive(true);
    EXPECT_EQ(log_.Count("Card:Exit"), 0);
    ui().PointerMove({203, 200});
    EXPECT_EQ(log_.Count("Card:Enter"), 2);
}

TEST_F(UiEventsTest, FingersEnterOnTouchAndLeaveOnLift) {
    MakeButton("Jump", {100, 100});
    ui().PointerMove({150, 120}, 0); // a finger that is not down is nowhere
    EXPECT_TRUE(log_.calls.empty());
    ui().PointerDown({150, 120}, 0);
    ui().PointerUp({150, 120}, 0);
    EXPECT_EQ(log_.calls,
              (std::vector<std::string>{"Jump:Enter", "Jump:Down", "Jump:Up", "Jump:Click", "Jump:onClick", "Jump:Exit"}));
    EXPECT_EQ(InputSystem::Instance().lastUsedDevice(), platform::DeviceKind::Touchscreen);
}

} // namespace
} // namespace quillmere::testing

namespace quillmere::testing {
namespace {

// A heads-up display's touch buttons are left out of key navigation, so the
// keys that play never press them.
TEST_F(UiEventsTest, KeysSkipACanvasThatIsNotNavigable) {
    MakeButton("HudButton", {100, 100});
    canvas_->navigable = false;
    Tap("rightArrow");
    Tap("space");
    EXPECT_EQ(ui().focused(), nullptr);
    EXPECT_EQ(log_.Count("HudButton:onClick"), 0);
    canvas_->navigable = true;
    Tap("rightArrow");
    ASSERT_NE(ui().focused(), nullptr);
    EXPECT_EQ(ui().focused()->gameObject().name(), "HudButton");
}

} // namespace
} // namespace quillmere::testing
