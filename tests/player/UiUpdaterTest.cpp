/*
 * Checks that the updater turns the flashlight's battery and the player's insane value into
 * whole-percent labels. The fixture ties two labels to the updater and runs a frame, so the test
 * body starts with both texts already written. The test then changes the source fields, runs a
 * frame and reads the labels back.
 */
#include "PlayerFixture.h"

#include "player/UiUpdater.h"

namespace quillmere::testing {
namespace {

class UiUpdaterTest : public PlayerTest {
protected:
    UiUpdaterTest() {
        platform::GameObject& light = Create("Flashlight", &player->gameObject());
        flashlight = &light.AddComponent<Flashlight>();
        platform::GameObject& hud = Create("Hud");
        battery = &Label("Battery", &hud);
        insanity = &Label("Insane", &hud);
        updater = &hud.AddComponent<UiUpdater>();
        updater->bateryText.Set(battery);
        updater->insaneText.Set(insanity);
        Frames(1);
    }

    Flashlight* flashlight = nullptr;
    UiUpdater* updater = nullptr;
    platform::Text* battery = nullptr;
    platform::Text* insanity = nullptr;
};

TEST_F(UiUpdaterTest, ShowsWholePercentagesEveryPhysicsStep) {
    EXPECT_EQ(UiUpdater::I(), updater);
    EXPECT_EQ(battery->text, "Battery: 100%");
    EXPECT_EQ(insanity->text, "Insane: 0%");
    // Fractions are dropped: 999 battery shows 99%, and 1234 of 1000 shows 123% with no cap at
    // 100. A maximum of 0 shows 0% instead of dividing by it, and -500 of 1000 keeps its sign as
    // -50%.
    const struct {
        int battery, insane, maxInsane;
        const char* batteryText;
        const char* insaneText;
    } cases[] = {
        {999, 1234, 1000, "Battery: 99%", "Insane: 123%"},
        {0, 5, 1000, "Battery: 0%", "Insane: 0%"},
        {1000, 300, 0, "Battery: 100%", "Insane: 0%"},
        {-5, -500, 1000, "Battery: 0%", "Insane: -50%"},
    };
    for (const auto& c : cases) {
        flashlight->battery = c.battery;
        player->insane = c.insane;
        player->maxInsane = c.maxInsane;
        Frames(1);
        EXPECT_EQ(battery->text, c.batteryText);
        EXPECT_EQ(insanity->text, c.insaneText);
    }
    // Written over by something else, a label is put right at the next step
    // although its number did not change.
    battery->text = "Battery: ?";
    Frames(1);
    EXPECT_EQ(battery->text, "Battery: 0%");
}

} // namespace
} // namespace quillmere::testing
