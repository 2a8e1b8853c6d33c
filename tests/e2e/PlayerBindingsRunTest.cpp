// The player's own bindings in a run: F switches the light, the pause view
// leads to the controls screen and the bindings panel, a key chosen there
// acts at once, and a stored choice holds in a new game process.
#include "../entities/MonsterRunFixture.h"

#include "platform/PrefsStore.h"
#include "player/Flashlight.h"
#include "player/PlayerBindings.h"
#include "shell/BindingsPanel.h"
#include "shell/Settings.h"

#include <fstream>
#include <string>

namespace quillmere::testing {
namespace {

constexpr const char* kPause = "RunShell/PauseCanvas/PauseView/";

class PlayerBindingsRunTest : public MonsterRunTest {
protected:
    bool LightOn() { return player().flashlight.get()->flashLightOn; }
    void Click(const std::string& path) {
        platform::GameObject* control = run().Find(path);
        ASSERT_NE(control, nullptr) << path;
        // Where the layouts put it this frame (a window's drawing would have).
        if (auto* rect = control->GetComponent<platform::UiRect>(); rect && rect->canvas()) rect->canvas()->RebuildLayout();
        run().Click(*control);
    }
    bool Shown(const std::string& path) {
        platform::GameObject* object = run().Find(path);
        return object && object->activeInHierarchy();
    }
};

TEST_F(PlayerBindingsRunTest, FSwitchesTheLightAndAKeyChosenInThePauseViewActsAtOnce) {
    Start();
    const bool before = LightOn();
    run().Tap("f");
    EXPECT_NE(LightOn(), before);
    // The mouse still aims it (a pad's press hands aiming to walking).
    EXPECT_FALSE(player().flashlight.get()->mobileRotationSystem);
    run().Tap("f");
    EXPECT_EQ(LightOn(), before);

    run().Tap("escape");
    ASSERT_TRUE(Settings::Pause);
    Click(std::string(kPause) + "Menu/ControlsButton");
    ASSERT_TRUE(Shown(std::string(kPause) + "ControlsPanel"));
    Click(std::string(kPause) + "ControlsPanel/Frame/ChangeBindings");
    ASSERT_TRUE(Shown(std::string(kPause) + "BindingsPanel"));

    // Escape while a key is awaited cancels; it neither resumes nor binds.
    const std::string cell = std::string(kPause) + "BindingsPanel/Frame/List/Row_Flashlight/Cell0";
    Click(cell);
    ASSERT_TRUE(Shown(std::string(kPause) + "BindingsPanel/Prompt"));
    run().Tap("escape");
    EXPECT_TRUE(Settings::Pause);
    EXPECT_TRUE(Shown(std::string(kPause) + "BindingsPanel"));
    EXPECT_FALSE(Shown(std::string(kPause) + "BindingsPanel/Prompt"));

    // Tab would open the bag behind the panel; awaited, it only answers (and
    // is the bag's, so the panel asks).
    Click(cell);
    run().Tap("tab");
    EXPECT_TRUE(Shown(std::string(kPause) + "BindingsPanel/Frame/Conflict"));
    EXPECT_TRUE(Shown(std::string(kPause) + "BindingsPanel"));
    Click(std::string(kPause) + "BindingsPanel/Frame/Conflict/Cancel");

    Click(cell);
    run().Tap("g");
    EXPECT_FALSE(Shown(std::string(kPause) + "BindingsPanel/Prompt"));
    run().Tap("escape");
    ASSERT_FALSE(Settings::Pause);
    run().Wait(5);
    run().Tap("f");
    EXPECT_EQ(LightOn(), before);
    run().Tap("g");
    EXPECT_NE(LightOn(), before);
}

// A stored choice holds in a new game process: walking up with I where the
// player bound it plays the same run as walking with W, and I does nothing
// for a player who did not.
TEST_F(PlayerBindingsRunTest, AStoredBindingHoldsInANewGameProcess) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm-bindings-process";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto replay = [&](const std::string& name, const std::string& key) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << "20 Keyboard/" << key << " 1\n80 Keyboard/" << key << " 0\n";
        return path.string();
    };
    const auto play = [&](const std::string& prefs, const std::string& replayPath) {
        return e2e::RunBinary("--headless --scene run --level manor --seed 1 --frames 120 --prefs '" +
                              (dir / prefs).string() + "' --replay '" + replayPath + "'");
    };
    {
        std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::Open((dir / "bound.sqlite").string());
        store->SetString(PlayerBindings::kStoreKey, R"({"Movement/up":"<Keyboard>/i"})");
        ASSERT_TRUE(store->Flush());
    }
    const e2e::BinaryOutcome withW = play("fresh-w.sqlite", replay("w.txt", "w"));
    const e2e::BinaryOutcome boundI = play("bound.sqlite", replay("i.txt", "i"));
    const e2e::BinaryOutcome freshI = play("fresh-i.sqlite", replay("i.txt", "i"));
    ASSERT_EQ(withW.status, 0) << withW.output;
    ASSERT_EQ(boundI.status, 0) << boundI.output;
    ASSERT_FALSE(withW.Digest().empty());
    EXPECT_EQ(boundI.Digest(), withW.Digest());
    EXPECT_NE(freshI.Digest(), withW.Digest());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace quillmere::testing
