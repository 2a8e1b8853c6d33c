#pragma once

// The shipped menu scene played in process, with the progress and settings
// kept in a real preferences file: each Launch() is a start of the game on
// that file, each Quit() its end.

#include "app/Registration.h"
#include "content/Achivment.h"
#include "content/Document.h"
#include "content/Perk.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/anim/VideoClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/render/AssetManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "progress/AchivmentManager.h"
#include "progress/DocumentsManager.h"
#include "progress/Economy.h"
#include "progress/PerkManager.h"
#include "progress/PerkSlot.h"
#include "progress/ProgressComponents.h"
#include "shell/MainMenu.h"
#include "shell/Settings.h"
#include "shell/ShellComponents.h"
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillmere::testing {

/// The frame time of the menu's tests.
inline constexpr double kMenuFrame = 1.0 / 50.0;

/// The game's content and a preferences file of its own; each Launch() is a
/// start of the game on that file (a new engine, the menu scene loaded),
/// each Quit() its end.
class MenuSceneTest : public ::testing::Test {
protected:
    MenuSceneTest() : library_(QUILLMERE_SOURCE_DIR "/data") {
        platform::Log::SetQuiet(true);
        platform::Log::StartCapture();
        dir_ = std::filesystem::temp_directory_path() /
               ("quillmere-menu-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        oldRoot_ = platform::AssetManager::Instance().root();
        platform::AssetManager::Instance().SetRoot(QUILLMERE_SOURCE_DIR "/assets");
        platform::ContentLibrary::SetInstance(&library_);
        platform::RegisterUiComponents();
        RegisterEverything(library_);
        RegisterProgressComponents();
        RegisterShellComponents();
        library_.LoadRecords();
        device_.Open(true);
    }
    ~MenuSceneTest() override {
        Quit();
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        platform::UiEventSystem::Instance().Reset();
        platform::InputSystem::Instance().Reset();
        platform::ContentLibrary::SetInstance(nullptr);
        platform::AssetManager::Instance().SetRoot(oldRoot_);
        platform::VideoClip::ClearCache(); // the shipped intro, cached under the game's assets
        Settings::PlayerIntro = false;
        Settings::Pause = false;
        std::filesystem::remove_all(dir_);
        platform::Log::StopCapture();
    }

    std::string PrefsPath() const { return (dir_ / "prefs.sqlite").string(); }

    /// What another process would read from the file now (only flushed values).
    nlohmann::json StoredGameData() const {
        std::unique_ptr<platform::PrefsStore> reader = platform::PrefsStore::Open(PrefsPath());
        const std::string text = reader->GetString("GameData");
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }

    /// Writes a save record to the file before the game starts.
    void SeedGameData(const std::string& json) {
        std::unique_ptr<platform::PrefsStore> writer = platform::PrefsStore::Open(PrefsPath());
        writer->SetString("GameData", json);
        ASSERT_TRUE(writer->Flush());
    }

    /// A launch of the game: the store opened from the file, a fresh engine,
    /// the menu scene, a few frames so that the managers have loaded and the
    /// shop has shown its texts. Without `withIntro` the intro counts as seen
    /// (it covers the menu while it plays).
    void Launch(bool withIntro = false) {
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(PrefsPath()));
        platform::UiEventSystem::Instance().Reset();
        platform::InputSystem::Instance().Reset();
        platform::Random::Seed(7);
        Settings::PlayerIntro = !withIntro;
        engine_.emplace();
        engine_->RegisterScene(0, "menu", [this](platform::Scene& scene) { library_.BuildScene("menu", scene); });
        engine_->LoadSceneNow(0);
        Run(10);
        ASSERT_NE(MainMenu::Instance(), nullptr);
    }
    /// Plays until the intro has removed itself; false if it never does.
    bool WatchIntro() {
        for (int i = 0; i < 2000 && Find("Intro") != nullptr; ++i) Run(1);
        return Find("Intro") == nullptr;
    }
    /// The end of the process: the engine and every object go; the store is
    /// left as it is (closing it would flush, which a kill does not).
    void Quit() { engine_.reset(); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->Frame(kMenuFrame);
            device_.Update(engine_->clock().realtime());
        }
    }

    platform::GameObject* Find(const std::string& path) { return engine_->activeScene().Find(path); }
    platform::GameObject& Get(const std::string& path) {
        platform::GameObject* object = Find(path);
        if (object == nullptr) throw std::runtime_error("no object at " + path);
        return *object;
    }
    std::string TextAt(const std::string& path) { return Get(path).GetComponent<platform::Text>()->text; }
    bool Shown(const std::string& path) { return Get(path).activeInHierarchy(); }

    /// A press and release at the middle of an object, as the mouse (-1) or a finger (0) does it.
    void Tap(platform::GameObject& object, int pointer = platform::PointerEventData::kMousePointer) {
        platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
        platform::UiRect* rect = object.GetComponent<platform::UiRect>();
        ASSERT_NE(rect, nullptr) << object.Path();
        ASSERT_NE(rect->canvas(), nullptr) << object.Path();
        rect->canvas()->RebuildLayout(); // where the layouts put it this frame
        const glm::vec2 at = rect->canvas()->CanvasToLogical(rect->center());
        ui.PointerMove(at, platform::PointerEventData::kMousePointer);
        ui.PointerDown(at, pointer);
        ui.PointerUp(at, pointer);
        Run(1);
    }
    void Tap(const std::string& path, int pointer = platform::PointerEventData::kMousePointer) { Tap(Get(path), pointer); }

    /// Holds a gamepad control for a frame and lets go, as the UI polls it.
    void Pad(const std::string& control, glm::vec2 value) {
        platform::InputSystem& input = platform::InputSystem::Instance();
        platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
        const platform::DeviceControl c = platform::DeviceControl::Parse("<Gamepad>/" + control);
        input.QueueValue(c, value);
        input.Update(clock_ += kMenuFrame);
        ui.Tick(kMenuFrame);
        input.QueueValue(c, glm::vec2(0.0f));
        input.Update(clock_ += kMenuFrame);
        ui.Tick(kMenuFrame);
    }
    void PadMove(glm::vec2 direction) { Pad("dpad", direction); }
    void PadSubmit() { Pad("buttonSouth", glm::vec2(1.0f, 0.0f)); }
    std::string Focused() {
        platform::Selectable* focused = platform::UiEventSystem::Instance().focused();
        return focused != nullptr ? focused->gameObject().Path() : std::string("(none)");
    }
    /// Moves the focus one way until it is on the named object; false if it never gets there.
    bool PadTo(const std::string& name, glm::vec2 direction, int steps = 12) {
        for (int i = 0; i < steps; ++i) {
            platform::Selectable* focused = platform::UiEventSystem::Instance().focused();
            if (focused != nullptr && focused->gameObject().name() == name) return true;
            PadMove(direction);
        }
        platform::Selectable* focused = platform::UiEventSystem::Instance().focused();
        return focused != nullptr && focused->gameObject().name() == name;
    }

    platform::ContentLibrary library_;
    platform::AudioDevice device_;
    std::optional<platform::Engine> engine_;
    std::filesystem::path dir_;
    std::string oldRoot_;
    double clock_ = 0.0;
};

} // namespace quillmere::testing
