/*
 * Checks how the JSON description of an action set becomes maps, actions, bindings and control
 * schemes, and how bad input is reported. The tests start from the shared fixture text: some read
 * the parsed result, one switches it on and off, and a table of small edits breaks a fresh copy in
 * one place per case. Errors must arrive as InputSetupError with text that tells the place and the
 * cause. The last test covers control paths on their own, without an asset.
 */
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSetupError.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputMasterFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace quillmere::platform {
namespace {

using ::testing::HasSubstr;

class InputActionAssetTest : public ::testing::Test {
protected:
    // The input system is one shared instance, so it is reset on both sides of each test to keep
    // state from leaking between them.
    void SetUp() override { InputSystem::Instance().Reset(); }
    void TearDown() override { InputSystem::Instance().Reset(); }
};

TEST_F(InputActionAssetTest, ReadsTheGamesActionSet) {
    const InputActionAsset asset(fixtures::kInputMasterJson);
    EXPECT_EQ(asset.name(), "InputMaster");
    // ASSERT stops the test here, since the lines below rely on the size or pointer just checked.
    ASSERT_EQ(asset.maps().size(), 1u);
    const InputActionMap* player = asset.FindActionMap("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(asset.FindActionMap("Menu"), nullptr);

    // Order matters as well as names: the error cases further down pick actions by position, such
    // as actions[5] for Mirror.
    const char* names[] = {"Movement", "Inventory", "Interact", "Flashlight", "Pause", "Mirror"};
    ASSERT_EQ(player->actions().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(player->actions()[i]->name(), names[i]);
    // The map counts entries as the document lists them, with the composite head and each of its
    // parts separate. An action's own list folds them, so Movement's seven entries (one head, four
    // keys, two sticks) become three.
    EXPECT_EQ(player->bindings().size(), 17u);

    const InputAction* movement = player->FindAction("Movement");
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->type(), InputActionType::Value);
    EXPECT_TRUE(movement->initialStateCheck());
    // The composite and its four keys are one running binding, beside the two sticks.
    ASSERT_EQ(movement->bindings().size(), 3u);
    EXPECT_TRUE(movement->bindings()[0].isComposite);
    EXPECT_EQ(movement->bindings()[0].parts.size(), 4u);
    // An interaction belongs to a single binding, not to the action: the first Inventory binding
    // is a tap and the second is plain.
    EXPECT_EQ(player->FindAction("Inventory")->bindings()[0].interaction.kind, InputInteraction::Kind::Tap);
    EXPECT_EQ(player->FindAction("Inventory")->bindings()[1].interaction.kind, InputInteraction::Kind::None);
    EXPECT_EQ(player->FindAction("Mirror")->type(), InputActionType::Button);
    EXPECT_EQ(player->FindAction("Jump"), nullptr);

    ASSERT_EQ(asset.controlSchemes().size(), 2u);
    EXPECT_EQ(asset.FindControlSchemeIndex("Computer"), 0);
    EXPECT_EQ(asset.FindControlSchemeIndex("Mobile"), 1);
    EXPECT_EQ(asset.FindControlSchemeIndex("Console"), -1);
    const InputControlScheme& mobile = asset.controlSchemes()[1];
    EXPECT_EQ(mobile.bindingGroup, "Mobile");
    ASSERT_EQ(mobile.devices.size(), 1u);
    EXPECT_EQ(mobile.devices[0].devicePath, "<AndroidJoystick>");
    EXPECT_FALSE(mobile.devices[0].isOptional);
    // Parsing alone leaves the set disabled until Enable is called.
    EXPECT_FALSE(asset.enabled());
}

// Follows the enabled state down from asset to map to action, and checks that switching off one
// action does not switch off its map.
TEST_F(InputActionAssetTest, EnableAndDisableReachEveryAction) {
    InputActionAsset asset(fixtures::kInputMasterJson);
    asset.Enable();
    InputActionMap& player = *asset.FindActionMap("Player");
    EXPECT_TRUE(player.enabled());
    for (const auto& action : player.actions()) EXPECT_EQ(action->phase(), InputActionPhase::Waiting);
    player.FindAction("Pause")->Disable();
    EXPECT_TRUE(player.enabled());
    asset.Disable();
    EXPECT_FALSE(player.enabled());
    EXPECT_FALSE(asset.enabled());
    EXPECT_EQ(player.FindAction("Movement")->phase(), InputActionPhase::Disabled);
}

// Applies one change to the game's action set and expects the error to name it.
struct BrokenSet {
    const char* title;
    // Edits the parsed document in place, before it is turned back into text for the constructor.
    std::function<void(nlohmann::json&)> breakIt;
    // Each piece must occur somewhere in the message; their order and the wording between them are
    // left free.
    std::vector<std::string> expected;
};

// The indexes are positions in the fixture's lists, so reordering its bindings or actions means
// updating this table. Entries 0 to 4 are the Movement composite and its keys, and 5 and 6 are
// plain bindings. Erasing entry 0 moves the first key to index 0, which is why that case expects
// bindings[0].
TEST_F(InputActionAssetTest, ReportsWhatAndWhereForBadDescriptions) {
    const std::vector<BrokenSet> cases = {
        {"unknown key", [](auto& j) { j["maps"][0]["bindings"][1]["path"] = "<Keyboard>/notakey"; },
         {"bindings[1]", "action \"Movement\"", "path \"<Keyboard>/notakey\"", "no control \"notakey\""}},
        {"unknown device", [](auto& j) { j["maps"][0]["bindings"][14]["path"] = "<Toaster>/x"; },
         {"bindings[14]", "action \"Mirror\"", "\"<Toaster>/x\"", "unknown device \"Toaster\""}},
        {"not a path", [](auto& j) { j["maps"][0]["bindings"][6]["path"] = "leftStick"; },
         {"bindings[6]", "not a control path"}},
        {"unknown action", [](auto& j) { j["maps"][0]["bindings"][7]["action"] = "Inventroy"; },
         {"bindings[7]", "no action \"Inventroy\""}},
        {"unknown interaction", [](auto& j) { j["maps"][0]["bindings"][9]["interactions"] = "DoubleTap"; },
         {"bindings[9]", "action \"Interact\"", "unknown interaction \"DoubleTap\""}},
        {"bad tap parameter", [](auto& j) { j["maps"][0]["bindings"][9]["interactions"] = "Tap(duration=-1)"; },
         {"bindings[9]", "duration"}},
        {"part without head", [](auto& j) { j["maps"][0]["bindings"].erase(0); },
         {"bindings[0]", "composite part without a composite"}},
        {"part after a plain binding",
         [](auto& j) {
             // Copies a key part to index 6, right behind plain binding 5. A plain binding closes
             // the composite, so the copy has no head even though one appears earlier in the list.
             auto& b = j["maps"][0]["bindings"];
             b.insert(b.begin() + 6, b[1]);
         },
         {"bindings[6]", "composite part without a composite"}},
        {"unknown part", [](auto& j) { j["maps"][0]["bindings"][2]["name"] = "forward"; },
         {"bindings[2]", "unknown composite part \"forward\""}},
        {"unknown composite", [](auto& j) { j["maps"][0]["bindings"][0]["path"] = "3DVector"; },
         {"bindings[0]", "unknown composite \"3DVector\""}},
        {"processors", [](auto& j) { j["maps"][0]["bindings"][6]["processors"] = "invertVector2"; },
         {"bindings[6]", "processors are not supported"}},
        {"unknown action type", [](auto& j) { j["maps"][0]["actions"][1]["type"] = "Toggle"; },
         {"action \"Inventory\"", "unknown action type \"Toggle\""}},
        {"missing type", [](auto& j) { j["maps"][0]["actions"][2].erase("type"); },
         {"action \"Interact\"", "missing field \"type\""}},
        {"duplicate action", [](auto& j) { j["maps"][0]["actions"][5]["name"] = "Pause"; },
         {"action \"Pause\"", "defined twice"}},
        {"missing path", [](auto& j) { j["maps"][0]["bindings"][12].erase("path"); },
         {"bindings[12]", "missing field \"path\""}},
        {"mistyped flag", [](auto& j) { j["maps"][0]["bindings"][0]["isComposite"] = "yes"; },
         {"bindings[0]", "\"isComposite\" must be true or false"}},
        {"missing maps", [](auto& j) { j.erase("maps"); }, {"missing field \"maps\""}},
        {"unknown scheme device", [](auto& j) { j["controlSchemes"][1]["devices"][0]["devicePath"] = "<Phone>"; },
         {"control scheme \"Mobile\"", "unknown device \"<Phone>\""}},
    };
    for (const BrokenSet& broken : cases) {
        SCOPED_TRACE(broken.title);
        // Parsed anew for each case so that edits do not pile up.
        nlohmann::json json = nlohmann::json::parse(fixtures::kInputMasterJson);
        broken.breakIt(json);
        try {
            InputActionAsset asset(json.dump());
            // Reached only when the constructor accepted the broken text. Being non-fatal, it lets
            // the remaining cases run, and the trace title tells which one failed.
            ADD_FAILURE() << "no error";
        } catch (const InputSetupError& error) {
            for (const std::string& part : broken.expected) EXPECT_THAT(error.what(), HasSubstr(part));
        }
    }
}

// Covers three ways to fail before any map is read: text cut off midway, valid JSON whose top
// level is not an object, and a number too large for a double. The JSON library raises a different
// exception for the last than for a syntax error, yet callers must see InputSetupError for both.
TEST_F(InputActionAssetTest, MalformedJsonIsASetupError) {
    try {
        InputActionAsset asset(R"({"name": "InputMaster", "maps": [)");
        ADD_FAILURE() << "no error";
    } catch (const InputSetupError& error) {
        EXPECT_THAT(error.what(), HasSubstr("malformed JSON"));
    }
    EXPECT_THROW(InputActionAsset("[1, 2]"), InputSetupError);
    EXPECT_THROW(InputActionAsset(R"({"name": "InputMaster", "version": 1e400})"), InputSetupError);
}

// Device and control names match without regard to case, and the angle brackets may be left out,
// as in Keyboard/escape.
TEST_F(InputActionAssetTest, ControlPathsOfEveryDevice) {
    const char* known[] = {"<Keyboard>/w",          "<Keyboard>/tab",         "<Keyboard>/7",
                           "<Keyboard>/upArrow",    "<keyboard>/LeftShift",   "<Mouse>/rightButton",
                           "<Mouse>/position",      "<Gamepad>/leftStick",    "<Gamepad>/dpad",
                           "<Gamepad>/buttonNorth", "<Gamepad>/rightTrigger", "<Gamepad>/select",
                           "<Joystick>/stick",      "<AndroidJoystick>/stick", "<OnScreen>/button7",
                           "Keyboard/escape"};
    for (const char* path : known) EXPECT_TRUE(DeviceControl::TryParse(path).has_value()) << path;
    // Besides unknown names, these are a device without a control, a control without a device, an
    // empty control name, and button8, one past the accepted button7.
    const char* unknown[] = {"<Keyboard>/notakey", "<Toaster>/x", "<OnScreen>/button8", "<Mouse>", "w", "<Gamepad>/"};
    for (const char* path : unknown) EXPECT_FALSE(DeviceControl::TryParse(path).has_value()) << path;

    // The alias names the same control, and recordings use the canonical name.
    EXPECT_TRUE(DeviceControl::Parse("<AndroidJoystick>/stick") == DeviceControl::Parse("<Joystick>/stick"));
    // Path() drops the brackets and restores the canonical spelling, so differently written inputs
    // compare and record alike.
    EXPECT_EQ(DeviceControl::Parse("<AndroidJoystick>/stick").Path(), "Joystick/stick");
    EXPECT_EQ(DeviceControl::Parse("<keyboard>/LeftShift").Path(), "Keyboard/leftShift");
    // A stick carries two axes and a trigger a single value.
    EXPECT_TRUE(DeviceControl::Parse("<Gamepad>/leftStick").isVector());
    EXPECT_FALSE(DeviceControl::Parse("<Gamepad>/leftTrigger").isVector());
}

} // namespace
} // namespace quillmere::platform
