/*
 * Drives the player through its real bindings and checks that the right handler answers, with
 * panels and pausing in play. A control value goes through the input system to the player's
 * action, and the result is read from the player, the flashlight, the panels or the global pause.
 * Pause and time scale are shared by the whole process, so the fixture sets them back before and
 * after each test.
 */
#include "PlayerFixture.h"

#include "platform/render/Light2D.h"
#include "player/Flashlight.h"
#include "shell/PanelManager.h"
#include "shell/Settings.h"

#include <functional>

namespace quillmere::testing {
namespace {

/// The player's own action set driven through its bindings, with the
/// inventory panel and the pause view of the run scene present.
class PlayerInputTest : public PlayerTest {
protected:
    // The base constructor has already made the player. The panels are closed before PanelManager
    // is added and told about them, and the last frame lets it start with its references set.
    PlayerInputTest() {
        Settings::Pause = false;
        platform::Time::SetTimeScale(1.0f);
        platform::GameObject& shell = Create("Panels");
        inventoryPanel = &Create("InventoryPanel", &shell);
        pausePanel = &Create("PausePanel", &shell);
        inventoryPanel->SetActive(false);
        pausePanel->SetActive(false);
        panels = &shell.AddComponent<PanelManager>();
        panels->panels = {platform::ObjectRef(inventoryPanel)};
        panels->pausePanel = platform::ObjectRef(pausePanel);
        Frames(1);
    }
    // A test may end while paused. Left like that, the next one would begin with a stopped clock.
    ~PlayerInputTest() override {
        Settings::Pause = false;
        platform::Time::SetTimeScale(1.0f);
    }

    // Sends both halves of a tap, so it serves bindings that act on the press as well as those
    // that wait for the release.
    void Press(const char* path) {
        Input(path, 1.0f);
        Input(path, 0.0f);
    }

    PanelManager* panels = nullptr;
    platform::GameObject* inventoryPanel = nullptr;
    platform::GameObject* pausePanel = nullptr;
};

TEST_F(PlayerInputTest, EveryButtonBindingReachesItsHandler) {
    // One row per control: arrange puts the game in a state where handled is false, and the press
    // has to make it true.
    struct Case {
        const char* path;
        std::function<void()> arrange;
        std::function<bool()> handled;
    };
    auto hidden = [this] {
        player->IsHiding = true; // with nothing in reach, interacting leaves the hiding place
    };
    auto leftHiding = [this] { return !player->IsHiding; };
    // Sets the flags directly. No frames run in the loop, so a mirror raised by one row would
    // still be up, with its cooldown not over, when the next row begins.
    auto mirrorReady = [this] {
        player->canMirror = true;
        player->mirrorActive = false;
    };
    auto mirrorUp = [this] { return player->mirrorActive; };
    // Closes the panel and lifts the pause together, because opening the inventory sets both and
    // the row before may have left them on.
    auto inventoryClosed = [this] {
        inventoryPanel->SetActive(false);
        Settings::GamePause(false, false);
    };
    auto inventoryOpen = [this] { return inventoryPanel->activeSelf() && Settings::Pause; };
    auto running = [] { Settings::GamePause(false, false); };
    auto paused = [] { return Settings::Pause; };
    const Case cases[] = {
        {"Keyboard/e", hidden, leftHiding},
        {"Gamepad/buttonWest", hidden, leftHiding},
        {"Keyboard/space", mirrorReady, mirrorUp},
        {"Mouse/rightButton", mirrorReady, mirrorUp},
        {"Gamepad/buttonSouth", mirrorReady, mirrorUp},
        {"Keyboard/tab", inventoryClosed, inventoryOpen},
        {"Gamepad/buttonNorth", inventoryClosed, inventoryOpen},
        {"Keyboard/escape", running, paused},
        {"Gamepad/start", running, paused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.arrange();
        // Guards against a row that passes without its button because the state was already there.
        ASSERT_FALSE(c.handled());
        Press(c.path);
        EXPECT_TRUE(c.handled());
    }
}

// South, Space and East also work the pause view and the inventory panel.
TEST_F(PlayerInputTest, WhilePausedTheMirrorAndLightButtonsLeaveThePlayAlone) {
    platform::GameObject& lightObject = Create("Flashlight", &player->gameObject());
    Flashlight* light = &lightObject.AddComponent<Flashlight>();
    platform::Light2D& cone = lightObject.AddComponent<platform::Light2D>();
    cone.SetEnabled(false); // off, as flashLightOn says
    light->lighter.Set(&cone);
    player->flashlight.Set(light);
    Frames(1);
    player->canMirror = true;
    // The two passes pause with and without the pause view. The second is how the inventory stops
    // the game, and the buttons must be ignored in both.
    for (const bool withPanel : {true, false}) {
        SCOPED_TRACE(withPanel ? "pause view" : "inventory");
        Settings::GamePause(true, withPanel);
        const bool lightWas = light->flashLightOn;
        // East, the light's button, appears once in the list. A light that did react would end up
        // switched over, whereas an even number of presses would cancel out.
        for (const char* path : {"Keyboard/space", "Gamepad/buttonSouth", "Mouse/rightButton", "Gamepad/buttonEast"}) {
            Press(path);
        }
        EXPECT_FALSE(player->mirrorActive);
        EXPECT_TRUE(player->canMirror);
        EXPECT_EQ(light->flashLightOn, lightWas);
        Settings::GamePause(false, false);
    }
    // The same buttons must work once the game runs again. This shows that the pause held them
    // back and not a missing binding.
    const bool lightBefore = light->flashLightOn;
    Press("Gamepad/buttonEast");
    Press("Keyboard/space");
    EXPECT_NE(light->flashLightOn, lightBefore) << "running again, the buttons play";
    EXPECT_TRUE(player->mirrorActive);
}

TEST_F(PlayerInputTest, TappedBindingsActOnReleaseOnly) {
    player->IsHiding = true;
    // Both keys are held at the same time and nothing may happen yet. Each is released 0.02 s
    // after its own press, which still counts as a tap.
    Input("Keyboard/e", 1.0f);
    Input("Keyboard/tab", 1.0f);
    EXPECT_TRUE(player->IsHiding);
    EXPECT_FALSE(inventoryPanel->activeSelf());
    Input("Keyboard/e", 0.0f);
    Input("Keyboard/tab", 0.0f);
    EXPECT_FALSE(player->IsHiding);
    EXPECT_TRUE(inventoryPanel->activeSelf());
}

TEST_F(PlayerInputTest, TheInventoryStopsTheClockAndPauseWhileItIsOpenRestartsIt) {
    Press("Keyboard/tab");
    EXPECT_TRUE(inventoryPanel->activeSelf());
    EXPECT_TRUE(Settings::Pause);
    // The scale is exactly zero, so game time stands still while the inventory is open.
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FALSE(pausePanel->activeSelf()) << "the pause view is not shown";

    Press("Keyboard/tab");
    EXPECT_FALSE(inventoryPanel->activeSelf());
    EXPECT_FALSE(Settings::Pause);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);

    Press("Keyboard/tab");
    // The pause is already on, so Escape turns it off instead of opening the pause view, and the
    // inventory closes with it.
    Press("Keyboard/escape"); // toggles the pause the inventory set
    EXPECT_FALSE(Settings::Pause);
    EXPECT_FALSE(inventoryPanel->activeSelf());
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

} // namespace
} // namespace quillmere::testing
