// The first launch of the game shows the photosensitivity notice, then the
// brightness check, over the menu and with the intro held; each is shown once
// ever, and what the player chose there is kept for every later launch.
#include "../content/SharedContentFixture.h"

#include "platform/GameObject.h"
#include "platform/PrefsStore.h"
#include "platform/Scene.h"
#include "platform/anim/VideoClip.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/render/AssetManager.h"
#include "platform/render/FrameBrightness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "shell/AccessOptions.h"
#include "shell/FirstLaunch.h"
#include "shell/Settings.h"
#include "shell/VisualEffects.h"

#include <filesystem>
#include <optional>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;

// Plays several launches of the game inside one test. Launch and Quit build and tear down the
// engine while the store file at path_ stays on disk, so what one launch saved is all that the
// next can read back. The content library is loaded once and serves each launch of a test.
class FirstLaunchTest : public ::testing::Test {
protected:
    FirstLaunchTest() : library_(QUILLMERE_SOURCE_DIR "/data") {
        platform::Log::SetQuiet(true);
        platform::Log::StartCapture();
        path_ = fs::temp_directory_path() / "qm-first-launch.sqlite";
        // A file left by an interrupted run could still hold the seen marks, and the notice would
        // then not show.
        fs::remove(path_);
        platform::AssetManager::Instance().SetRoot(QUILLMERE_SOURCE_DIR "/assets");
        platform::ContentLibrary::SetInstance(&library_);
        RegisterEverything(library_);
        library_.LoadRecords();
        FirstLaunch::offered = true;
    }
    // The engine goes first, while the library and the store its scene was built on still exist.
    // The rest are process-wide settings that would carry over into later tests. Installing the
    // in-memory store lets go of the file before it is removed.
    ~FirstLaunchTest() override {
        engine_.reset();
        FirstLaunch::offered = false;
        Settings::PlayerIntro = false;
        VisualEffects::SetReduceFlashes(false);
        platform::FrameBrightness::Set(platform::FrameBrightness::kNeutral);
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        platform::UiEventSystem::Instance().Reset();
        platform::VideoClip::ClearCache();
        platform::ContentLibrary::SetInstance(nullptr);
        fs::remove(path_);
        platform::Log::StopCapture();
    }

    /// A start of the game on the store file: a new engine with the menu scene.
    void Launch() {
        engine_.reset();
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(path_.string()));
        platform::UiEventSystem::Instance().Reset();
        engine_.emplace();
        engine_->RegisterScene(0, "menu", [this](platform::Scene& scene) { library_.BuildScene("menu", scene); });
        engine_->LoadSceneNow(0);
        Frames(3);
    }
    void Quit() {
        // Destroyed while the store is still installed, so anything written during teardown still
        // reaches the file.
        engine_.reset();
        platform::PrefsStore::SetInstance(nullptr); // closing flushes, as quitting does
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 50.0);
    }
    platform::GameObject* Find(const std::string& path) { return engine_->activeScene().Find(path); }
    // False both for a missing object and for a hidden one; tests that need the screens gone
    // altogether compare Find with nullptr instead.
    bool Shown(const std::string& path) {
        platform::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    platform::VideoPlayer* Intro() {
        platform::GameObject* intro = Find("Intro");
        return intro ? intro->GetComponent<platform::VideoPlayer>() : nullptr;
    }
    // Goes through the pointer events rather than calling the control. The layout is rebuilt first
    // so that the centre is current even for a page that has just appeared, then converted from
    // canvas units to the logical ones the pointer uses. A failed ASSERT leaves only this helper,
    // not the calling test.
    void Click(const std::string& path) {
        platform::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* rect = o->GetComponent<platform::UiRect>();
        rect->canvas()->RebuildLayout();
        const glm::vec2 at = rect->canvas()->CanvasToLogical(rect->center());
        auto& ui = platform::UiEventSystem::Instance();
        ui.PointerMove(at);
        ui.PointerDown(at);
        ui.PointerUp(at);
        Frames(1);
    }
    /// Keys: moves the focus down until it is on the named control, then Enter.
    void SubmitWithKeys(const std::string& name) {
        auto& ui = platform::UiEventSystem::Instance();
        // Tests the focus before each move, so a control that already has it is submitted without
        // moving. The limit of eight moves ends the search when the name is never reached, and the
        // assertions below then report it.
        for (int i = 0; i < 8 && !(ui.focused() && ui.focused()->gameObject().name() == name); ++i) {
            ui.Navigate(platform::MoveDirection::Down);
        }
        ASSERT_NE(ui.focused(), nullptr);
        ASSERT_EQ(ui.focused()->gameObject().name(), name);
        ui.Submit();
        Frames(1);
    }

    platform::ContentLibrary library_;
    // Optional so that one test can destroy and rebuild it; declared after library_, so it is also
    // destroyed before it.
    std::optional<platform::Engine> engine_;
    fs::path path_;
};

TEST_F(FirstLaunchTest, NoticeThenBrightnessOnceEverWithTheChoicesKept) {
    Launch();
    ASSERT_TRUE(Shown("FirstLaunch/Notice"));
    EXPECT_FALSE(Shown("FirstLaunch/Brightness"));
    ASSERT_NE(Intro(), nullptr);
    EXPECT_TRUE(Intro()->isPaused()) << "the intro waits for the notice";
    // "Reduce flashes and shakes" is at hand on the notice.
    Click("FirstLaunch/Notice/ReduceFlashesRow/ReduceFlashes");
    EXPECT_TRUE(VisualEffects::reduceFlashes());
    SubmitWithKeys("Continue");
    EXPECT_FALSE(Shown("FirstLaunch/Notice"));
    ASSERT_TRUE(Shown("FirstLaunch/Brightness"));
    EXPECT_TRUE(Shown("FirstLaunch/Brightness/Reference/Symbol"));
    auto* slider = Find("FirstLaunch/Brightness/BrightnessRow/Brightness")->GetComponent<platform::Slider>();
    slider->SetValue(0.8f); // as a drag or the arrow keys leave it
    EXPECT_FLOAT_EQ(platform::FrameBrightness::value(), 0.8f) << "applied at once";
    Click("FirstLaunch/Brightness/Done");
    Frames(1);
    EXPECT_EQ(Find("FirstLaunch"), nullptr);
    EXPECT_TRUE(Intro() && Intro()->isPlaying() && !Intro()->isPaused()) << "the intro goes on";
    Quit();

    // The next launches: neither screen, the choices in force.
    VisualEffects::SetReduceFlashes(false);
    // Both settings are static and outlive the engine. Without these resets the checks below would
    // pass on values left in memory, even if nothing had been saved.
    platform::FrameBrightness::Set(platform::FrameBrightness::kNeutral);
    // The second round shows that a launch which only reads the choices leaves them stored.
    for (int launch = 0; launch < 2; ++launch) {
        Launch();
        EXPECT_EQ(Find("FirstLaunch"), nullptr);
        EXPECT_FALSE(Intro() && Intro()->isPaused());
        EXPECT_TRUE(VisualEffects::reduceFlashes());
        EXPECT_FLOAT_EQ(platform::FrameBrightness::value(), 0.8f);
        Quit();
    }
}

// The notice must be marked as seen when Continue is pressed, not when the whole sequence ends,
// and the brightness check must stay unseen until it is finished.
TEST_F(FirstLaunchTest, AQuitOnTheBrightnessCheckShowsOnlyItNextTime) {
    Launch();
    Click("FirstLaunch/Notice/Continue");
    ASSERT_TRUE(Shown("FirstLaunch/Brightness"));
    Quit();
    Launch();
    EXPECT_FALSE(Shown("FirstLaunch/Notice"));
    EXPECT_TRUE(Shown("FirstLaunch/Brightness"));
    Quit();
}

TEST_F(FirstLaunchTest, HeadlessRunsAreNotOffered) {
    // Overrides the fixture's setting, and has to come before Launch builds the menu.
    FirstLaunch::offered = false;
    Launch();
    EXPECT_EQ(Find("FirstLaunch"), nullptr);
    EXPECT_FALSE(Intro() && Intro()->isPaused());
    // Read while the store from Launch is still open, hence no Quit before it.
    EXPECT_FALSE(AccessOptions::Seen(AccessOptions::kNoticeSeenKey)) << "still unseen for a first launch in a window";
}

} // namespace
} // namespace quillmere::testing
