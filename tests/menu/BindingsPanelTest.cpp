// The bindings panel and the controls screen of the shipped menu scene,
// played as a player would: the pointer chooses a cell, the keyboard or the
// gamepad gives the answer, and the choices are kept in the preferences file.
#include "MenuFixture.h"

#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "player/InputMaster.h"
#include "player/PlayerBindings.h"
#include "shell/BindingsPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::testing {
namespace {

constexpr const char* kPanel = "MenuCanvas/BindingsPanel";
constexpr const char* kRows = "MenuCanvas/BindingsPanel/Frame/List/";

class BindingsPanelTest : public MenuSceneTest {
protected:
    void OpenPanel() {
        Tap("MenuCanvas/Home/Buttons/SettingsButton");
        Tap("MenuCanvas/SettingsView/KeyBindings");
        ASSERT_TRUE(Shown(kPanel));
    }
    BindingsPanel& Panel() { return *Get(kPanel).GetComponent<BindingsPanel>(); }
    std::string Cell(const std::string& row, int column) {
        return TextAt(std::string(kRows) + "Row_" + row + "/Cell" + std::to_string(column) + "/Label");
    }
    void TapCell(const std::string& row, int column) {
        Tap(std::string(kRows) + "Row_" + row + "/Cell" + std::to_string(column));
    }
    /// A control pressed for a frame and let go, as the game's frame sees it:
    /// the input update, the menus' turn, then the objects' updates.
    void Press(const std::string& path, glm::vec2 value = glm::vec2(1.0f, 0.0f)) {
        platform::InputSystem& input = platform::InputSystem::Instance();
        platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
        const platform::DeviceControl control = platform::DeviceControl::Parse(path);
        for (const glm::vec2 v : {value, glm::vec2(0.0f)}) {
            input.QueueValue(control, v);
            input.Update(clock_ += kMenuFrame);
            ui.Tick(kMenuFrame);
            Run(1);
        }
    }
    /// Whether a fresh live table (what the next run's player gets) has this control for the action.
    static bool LiveHas(const std::string& action, const std::string& path) {
        InputMaster master;
        for (const platform::InputBinding& b : master.Player().Get().bindings()) {
            if (b.action == action && b.path == path) return true;
        }
        return false;
    }
};

TEST_F(BindingsPanelTest, AKeyChosenInThePanelReplacesTheBindingAndSurvivesARestart) {
    Launch();
    OpenPanel();
    EXPECT_EQ(Cell("Interact", 0), "E");
    EXPECT_EQ(Cell("Flashlight", 0), "F");
    EXPECT_EQ(Cell("Walk up", 0), "W");
    EXPECT_EQ(Cell("Mirror", 1), "Right mouse");
    EXPECT_EQ(Cell("Bag", 2), "North (Y)");

    TapCell("Interact", 0);
    EXPECT_TRUE(Shown("MenuCanvas/BindingsPanel/Prompt"));
    EXPECT_EQ(TextAt("MenuCanvas/BindingsPanel/Prompt/Box/Text"), "Press a key or mouse button for Interact\nEscape cancels");
    Press("<Keyboard>/q");
    EXPECT_FALSE(Shown("MenuCanvas/BindingsPanel/Prompt"));
    EXPECT_EQ(Cell("Interact", 0), "Q");
    EXPECT_TRUE(LiveHas("Interact", "<Keyboard>/q"));
    EXPECT_FALSE(LiveHas("Interact", "<Keyboard>/e"));

    // The next launch opens the file again: the choice is there, on disk
    // at once (a kill right after the press would not lose it).
    Quit();
    {
        std::unique_ptr<platform::PrefsStore> reader = platform::PrefsStore::Open(PrefsPath());
        EXPECT_EQ(reader->GetString(PlayerBindings::kStoreKey), R"({"Interact/keyboard":"<Keyboard>/q"})");
    }
    Launch();
    EXPECT_TRUE(LiveHas("Interact", "<Keyboard>/q"));
    OpenPanel();
    EXPECT_EQ(Cell("Interact", 0), "Q");
}

TEST_F(BindingsPanelTest, AKeyInUseAsksFirstAndASwapGivesTheOtherActionTheOldKey) {
    Launch();
    OpenPanel();
    TapCell("Interact", 0);
    Press("<Keyboard>/space"); // Mirror's, and the menus' submit key: neither may act
    ASSERT_TRUE(Shown("MenuCanvas/BindingsPanel/Frame/Conflict"));
    EXPECT_EQ(TextAt("MenuCanvas/BindingsPanel/Frame/Conflict/Text"),
              "Space is already used by Mirror.\nSwap: Mirror takes E.");
    EXPECT_EQ(Cell("Interact", 0), "E"); // nothing changes before the answer
    EXPECT_EQ(Cell("Mirror", 0), "Space");
    EXPECT_TRUE(Shown(kPanel));

    Tap("MenuCanvas/BindingsPanel/Frame/Conflict/Swap");
    EXPECT_FALSE(Shown("MenuCanvas/BindingsPanel/Frame/Conflict"));
    EXPECT_EQ(Cell("Interact", 0), "Space");
    EXPECT_EQ(Cell("Mirror", 0), "E");
    EXPECT_TRUE(LiveHas("Interact", "<Keyboard>/space"));
    EXPECT_TRUE(LiveHas("Mirror", "<Keyboard>/e"));

    // Cancel leaves both as they are.
    TapCell("Interact", 0);
    Press("<Keyboard>/f");
    ASSERT_TRUE(Shown("MenuCanvas/BindingsPanel/Frame/Conflict"));
    Tap("MenuCanvas/BindingsPanel/Frame/Conflict/Cancel");
    EXPECT_FALSE(Shown("MenuCanvas/BindingsPanel/Frame/Conflict"));
    EXPECT_EQ(Cell("Interact", 0), "Space");
    EXPECT_EQ(Cell("Flashlight", 0), "F");
}

TEST_F(BindingsPanelTest, EscapeCancelsTheCaptureAndLeavesThePanelOpen) {
    Launch();
    OpenPanel();
    TapCell("Pause", 0);
    Press("<Keyboard>/escape");
    EXPECT_FALSE(Shown("MenuCanvas/BindingsPanel/Prompt"));
    EXPECT_TRUE(Shown(kPanel)); // the menu's own Escape (back to the first screen) did not run
    EXPECT_EQ(Cell("Pause", 0), "Escape");
    EXPECT_EQ(Panel().capturing(), -1);
    // A finger chooses a cell, and a tap on the prompt cancels (a finger has no Escape).
    Tap(std::string(kRows) + "Row_Interact/Cell1", 0);
    ASSERT_TRUE(Shown("MenuCanvas/BindingsPanel/Prompt"));
    Tap("MenuCanvas/BindingsPanel/Prompt", 0);
    EXPECT_FALSE(Shown("MenuCanvas/BindingsPanel/Prompt"));
    EXPECT_EQ(Cell("Interact", 1), "-");
    // The keys alone: Enter chooses the focused cell and is no answer itself.
    platform::UiEventSystem::Instance().SetFocus(
        Get(std::string(kRows) + "Row_Interact/Cell1").GetComponent<platform::Selectable>());
    Press("<Keyboard>/enter");
    ASSERT_EQ(Panel().capturing(), Panel().bindings().Find("Interact", "keyboard2"));
    Press("<Keyboard>/r");
    EXPECT_EQ(Cell("Interact", 1), "R");
    EXPECT_EQ(Focused(), std::string(kRows) + "Row_Interact/Cell1");
    // Once cancelled, Escape is the menu's again.
    Press("<Keyboard>/escape");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("MenuCanvas/Home"));
}

TEST_F(BindingsPanelTest, TheGamepadAloneReachesAButtonCellAndBindsItsOwnButtons) {
    Launch();
    ASSERT_TRUE(PadTo("SettingsButton", glm::vec2(0.0f, -1.0f)));
    PadSubmit();
    ASSERT_TRUE(Shown("MenuCanvas/SettingsView"));
    // Down to Back, then left past Accessibility to the key bindings.
    for (int i = 0; i < 12 && Focused() != "MenuCanvas/SettingsView/Back"; ++i) PadMove(glm::vec2(0.0f, -1.0f));
    for (int i = 0; i < 3 && Focused() != "MenuCanvas/SettingsView/KeyBindings"; ++i) PadMove(glm::vec2(-1.0f, 0.0f));
    ASSERT_EQ(Focused(), "MenuCanvas/SettingsView/KeyBindings");
    PadSubmit();
    ASSERT_TRUE(Shown(kPanel));
    for (int i = 0; i < 12 && Focused().find("Row_Interact/") == std::string::npos; ++i) PadMove(glm::vec2(0.0f, -1.0f));
    ASSERT_TRUE(PadTo("Cell2", glm::vec2(1.0f, 0.0f)));
    ASSERT_EQ(Focused(), std::string(kRows) + "Row_Interact/Cell2");
    PadSubmit(); // South chooses the cell; it is Mirror's, yet no conflict shows
    ASSERT_EQ(Panel().capturing(), Panel().bindings().Find("Interact", "gamepad"));
    EXPECT_EQ(TextAt("MenuCanvas/BindingsPanel/Prompt/Box/Text"),
              "Press a gamepad button for Interact\nSelect or Escape cancels");
    Press("<Keyboard>/q"); // a key does not fit a gamepad slot
    EXPECT_EQ(Panel().capturing(), Panel().bindings().Find("Interact", "gamepad"));
    Press("<Gamepad>/rightShoulder");
    EXPECT_EQ(Cell("Interact", 2), "Right shoulder");
    EXPECT_FALSE(Shown("MenuCanvas/BindingsPanel/Frame/Conflict"));
    EXPECT_TRUE(LiveHas("Interact", "<Gamepad>/rightShoulder"));
    // The walking stick takes a stick.
    platform::UiEventSystem::Instance().SetFocus(Get(std::string(kRows) + "Row_Walk/Cell2").GetComponent<platform::Selectable>());
    PadSubmit();
    Press("<Gamepad>/rightStick", glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(Cell("Walk", 2), "Right stick");
}

TEST_F(BindingsPanelTest, ResetOneRowAndResetAllRestoreTheShippedBindings) {
    Launch();
    OpenPanel();
    TapCell("Interact", 0);
    Press("<Keyboard>/q");
    TapCell("Walk up", 0);
    Press("<Keyboard>/i");
    TapCell("Flashlight", 0);
    Press("<Keyboard>/e"); // free now: Interact has Q
    ASSERT_EQ(Cell("Flashlight", 0), "E");

    // Resetting Interact wants E back: the Flashlight hands it over and takes Q.
    Tap(std::string(kRows) + "Row_Interact/Reset");
    EXPECT_EQ(Cell("Interact", 0), "E");
    EXPECT_EQ(Cell("Flashlight", 0), "Q");
    EXPECT_EQ(Cell("Walk up", 0), "I");

    Tap("MenuCanvas/BindingsPanel/Frame/ResetAll");
    EXPECT_EQ(Cell("Walk up", 0), "W");
    EXPECT_EQ(Cell("Flashlight", 0), "F");
    EXPECT_EQ(Cell("Interact", 0), "E");
    EXPECT_FALSE(platform::PrefsStore::Instance().HasKey(PlayerBindings::kStoreKey));
    InputMaster master;
    EXPECT_EQ(master.Player().Get().bindings().size(), master.shippedBindings().size() + 1); // and F
}

TEST_F(BindingsPanelTest, TheControlsScreenListsTheLiveBindingsOfEveryDevice) {
    Launch();
    OpenPanel();
    TapCell("Mirror", 0);
    Press("<Keyboard>/m");
    for (const char* part : {"up", "left", "down", "right"}) {
        TapCell(std::string("Walk ") + part, 1);
        Press(std::string("<Keyboard>/") + part + "Arrow");
    }
    Tap("MenuCanvas/BindingsPanel/Frame/Back");
    Tap("MenuCanvas/SettingsView/Back");
    Tap("MenuCanvas/Home/Buttons/ControlsButton");
    ASSERT_TRUE(Shown("MenuCanvas/ControlsPanel"));
    EXPECT_EQ(TextAt("MenuCanvas/Title"), "Controls");
    const std::string keys = TextAt("MenuCanvas/ControlsPanel/Frame/Keyboard/Text");
    EXPECT_NE(keys.find("Walk: W A S D or Up arrow Left arrow Down arrow Right arrow\n"), std::string::npos) << keys;
    EXPECT_NE(keys.find("Mirror: M or Right mouse\n"), std::string::npos) << keys;
    EXPECT_NE(keys.find("Flashlight: F\n"), std::string::npos) << keys;
    EXPECT_NE(keys.find("Interact: E\n"), std::string::npos) << keys;
    const std::string pad = TextAt("MenuCanvas/ControlsPanel/Frame/Gamepad/Text");
    EXPECT_NE(pad.find("Walk: Left stick\n"), std::string::npos) << pad;
    EXPECT_NE(pad.find("Mirror: South (A)\n"), std::string::npos) << pad;
    EXPECT_NE(TextAt("MenuCanvas/ControlsPanel/Frame/Touch/Text").find("the on-screen stick"), std::string::npos);

    // From the controls screen to the panel and back home.
    Tap("MenuCanvas/ControlsPanel/Frame/ChangeBindings");
    EXPECT_TRUE(Shown(kPanel));
    Tap("MenuCanvas/BindingsPanel/Frame/Back");
    EXPECT_TRUE(Shown("MenuCanvas/SettingsView"));
}

} // namespace
} // namespace quillmere::testing
