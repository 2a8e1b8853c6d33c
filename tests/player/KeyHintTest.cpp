// The key hints beside the prompts and buttons of the shipped run scene:
// they follow the device that gave the latest input and the live binding
// table of the player's action set, and sit beside the label, never in it.
#include "../e2e/RunPilot.h"

#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/render/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/InputMaster.h"
#include "player/KeyHint.h"
#include "player/KeyNames.h"

#include <filesystem>
#include <vector>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;
using platform::DeviceKind;

/// Points the binding with path `from` at `to` in the live table of the
/// "Player" map, the way the player's own bindings change it.
void Rebind(InputMaster& master, const char* from, const char* to) {
    platform::InputActionMap& map = master.Player().Get();
    std::vector<platform::InputBinding> bindings = map.bindings();
    for (platform::InputBinding& binding : bindings) {
        if (binding.path == from) {
            binding.path = to;
            map.SetBindings(std::move(bindings));
            return;
        }
    }
    ADD_FAILURE() << "no binding uses " << from;
}

KeyHint& HintAt(RunPilot& run, const std::string& path) {
    platform::GameObject* object = run.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<KeyHint>();
}

TEST(KeyNamesTest, TheDeviceOfTheHintsIsTheOneUsedLast) {
    platform::InputSystem& input = platform::InputSystem::Instance();
    struct Case {
        DeviceKind last;
        bool phoneLayout;
        KeyNames::Device expected;
    };
    const Case cases[] = {
        {DeviceKind::None, false, KeyNames::Device::Keyboard},   {DeviceKind::None, true, KeyNames::Device::None},
        {DeviceKind::Keyboard, false, KeyNames::Device::Keyboard}, {DeviceKind::Keyboard, true, KeyNames::Device::Keyboard},
        {DeviceKind::Mouse, false, KeyNames::Device::Keyboard},  {DeviceKind::Mouse, true, KeyNames::Device::None},
        {DeviceKind::Gamepad, false, KeyNames::Device::Gamepad}, {DeviceKind::Gamepad, true, KeyNames::Device::Gamepad},
        {DeviceKind::Touchscreen, false, KeyNames::Device::None}, {DeviceKind::OnScreen, true, KeyNames::Device::None},
        {DeviceKind::Joystick, true, KeyNames::Device::None},
    };
    for (const Case& c : cases) {
        input.Reset();
        platform::UiEventSystem::Instance().SetMouseAsTouch(c.phoneLayout);
        if (c.last != DeviceKind::None) input.MarkDeviceUsed(c.last);
        EXPECT_EQ(KeyNames::CurrentDevice(), c.expected)
            << platform::DeviceKindName(c.last) << (c.phoneLayout ? " in the phone layout" : "");
    }
    platform::UiEventSystem::Instance().SetMouseAsTouch(false);
    input.Reset();
}

TEST(KeyNamesTest, TheShippedBindingsByDevice) {
    // The action set as it ships, without the player's own bindings.
    const platform::InputActionAsset master(InputMaster::Json());
    struct Case {
        const char* action;
        const char* keyboard;
        const char* gamepad;
    };
    const Case cases[] = {
        {"Movement", "W A S D", "L-stick"}, {"Interact", "E", "X"},        {"Inventory", "Tab", "Y"},
        {"Mirror", "Space / RMB", "A"},    {"Pause", "Esc", "Start"},      {"Flashlight", "", "B"},
        {"Submit", "Enter", "A"},          {"NoSuchAction", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyNames::ForAction(master, c.action, KeyNames::Device::Keyboard), c.keyboard) << c.action;
        EXPECT_EQ(KeyNames::ForAction(master, c.action, KeyNames::Device::Gamepad), c.gamepad) << c.action;
        EXPECT_EQ(KeyNames::ForAction(master, c.action, KeyNames::Device::None), "") << c.action;
    }
}

TEST(KeyHintTest, PromptHintsFollowTheLastDeviceAndTheLiveBindings) {
    const fs::path dir = fs::temp_directory_path() / "qm-key-hints";
    fs::remove_all(dir);
    fs::create_directories(dir);
    RunPilot run("tutorial", 1, dir);
    run.Wait(20);
    platform::GameObject* cabinet = run.FindInRoom([](platform::GameObject& o) {
        return o.name() == "Cabinet" && o.transform().localPosition.x < 0.0f;
    });
    ASSERT_NE(cabinet, nullptr);
    ASSERT_TRUE(run.WalkTo(glm::vec2(cabinet->transform().position()) + glm::vec2(-1.2f, -1.0f)));

    platform::Text& info = *run.Find("Hud/Info")->GetComponent<platform::Text>();
    KeyHint& prompt = HintAt(run, "Hud/Info/KeyHint");
    KeyHint& light = HintAt(run, "Hud/LightSwitch/Label/KeyHint");
    KeyHint& pause = HintAt(run, "RunShell/PauseButtonCanvas/PauseButton/Label/KeyHint");
    // What the live table holds for each device (the shipped keys, or the
    // player's own where they changed them).
    const platform::InputActionAsset& live = run.player().inputMaster->asset();
    const auto keys = [&](const char* action, KeyNames::Device device) {
        return KeyNames::ForAction(live, action, device);
    };
    const std::string interactKey = keys("Interact", KeyNames::Device::Keyboard);
    const std::string interactButton = keys("Interact", KeyNames::Device::Gamepad);
    ASSERT_FALSE(interactKey.empty());
    ASSERT_FALSE(interactButton.empty());
    ASSERT_NE(interactKey, interactButton);
    ASSERT_EQ(info.text, "Cabinet");
    EXPECT_EQ(prompt.shown(), interactKey);
    EXPECT_EQ(pause.shown(), keys("Pause", KeyNames::Device::Keyboard));

    // Beside the prompt's text, not over it, and the text is the game's own.
    const SDL_FRect labelBox = info.rect()->ScreenRect();
    const float textRight = labelBox.x + (labelBox.w + info.Measure().x) * 0.5f;
    const SDL_FRect hintBox = prompt.gameObject().GetComponent<platform::UiRect>()->ScreenRect();
    EXPECT_GE(hintBox.x, textRight);
    EXPECT_LT(hintBox.x, textRight + 30.0f);
    EXPECT_EQ(prompt.keyText->text, interactKey);

    // Any input of a device turns every hint to it, in the next frame.
    struct Use {
        const char* control;
        KeyNames::Device device;
    };
    const Use uses[] = {
        {"Gamepad/leftShoulder", KeyNames::Device::Gamepad},
        {"Keyboard/q", KeyNames::Device::Keyboard},
        {"Gamepad/rightTrigger", KeyNames::Device::Gamepad},
        {"Mouse/middleButton", KeyNames::Device::Keyboard},
    };
    for (const Use& use : uses) {
        run.Button(use.control);
        EXPECT_EQ(prompt.shown(), keys("Interact", use.device)) << use.control;
        EXPECT_EQ(light.shown(), keys("Flashlight", use.device)) << use.control;
        EXPECT_EQ(pause.shown(), keys("Pause", use.device)) << use.control;
        EXPECT_EQ(info.text, "Cabinet") << "the prompt's own text is untouched";
    }
    EXPECT_EQ(light.shown(), keys("Flashlight", KeyNames::Device::Keyboard));
    run.Button("Gamepad/leftShoulder");
    EXPECT_EQ(light.shown(), "B") << "the shipped East button";
    // Touch has its buttons on screen: no hints at all.
    platform::InputSystem::Instance().MarkDeviceUsed(DeviceKind::Touchscreen);
    run.Frame();
    EXPECT_EQ(prompt.shown(), "");
    EXPECT_FALSE(prompt.cap->enabled());
    EXPECT_FALSE(prompt.keyText->enabled());
    EXPECT_EQ(pause.shown(), "");

    // A binding changed in the live table shows at once, and is the key that works.
    Rebind(*run.player().inputMaster, "<Keyboard>/e", "<Keyboard>/g");
    Rebind(*run.player().inputMaster, "<Gamepad>/buttonWest", "<Gamepad>/rightShoulder");
    run.Button("Keyboard/q");
    EXPECT_EQ(prompt.shown(), "G");
    run.Button("Gamepad/leftShoulder");
    EXPECT_EQ(prompt.shown(), "RB");
    run.Tap("g");
    EXPECT_EQ(run.player().stats[2], 1) << "the rebound key searched the cabinet";

    // A searched cabinet is offered no more: no prompt, no hint.
    EXPECT_EQ(info.text, "");
    EXPECT_EQ(prompt.shown(), "");
    EXPECT_FALSE(prompt.cap->enabled());
    fs::remove_all(dir);
}

} // namespace
} // namespace quillmere::testing
