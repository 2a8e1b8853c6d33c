#pragma once

#include "EngineFixture.h"

#include "platform/Engine.h"
#include "platform/PrefsStore.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/Application.h"
#include "platform/render/Camera2D.h"
#include "platform/ui/UiComponents.h"
#include "progress/AchivmentManager.h"
#include "progress/DataManager.h"
#include "progress/DocumentsManager.h"
#include "progress/Economy.h"
#include "progress/PerkManager.h"
#include "progress/ProgressComponents.h"
#include "shell/AudioManager.h"
#include "shell/PanelManager.h"
#include "shell/Settings.h"
#include "shell/ShellComponents.h"
#include "shell/VisualEffects.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::testing {

/// A fresh in-memory preferences store, a silent audio device kept on the
/// engine's real time, and the shell's statics back at their launch values.
class ShellTest : public EngineTest {
protected:
    ShellTest() {
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        platform::RegisterUiComponents();
        RegisterProgressComponents();
        RegisterShellComponents();
        ResetStatics();
        device_.Open(true);
    }
    ~ShellTest() override {
        ResetStatics();
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    }

    static void ResetStatics() {
        Settings::Pause = false;
        Settings::PlayerIntro = false;
        platform::Time::SetTimeScale(1.0f);
        platform::Camera2D::SetShakeScale(1.0f);
        VisualEffects::SetReduceFlashes(false);
        platform::Application::SetMobileOverride(false);
        platform::Application::SetVSyncCount(1);
    }

    /// Frames that also keep the audio device's clock on real time, as the app does.
    void Run(int frames, double delta = kFrame) {
        for (int i = 0; i < frames; ++i) {
            engine_.Frame(delta);
            device_.Update(engine_.clock().realtime());
        }
    }

    /// A new object of the active scene (the fixture's first scene may be gone).
    platform::GameObject& Obj(const std::string& name, platform::GameObject* parent = nullptr) {
        return engine_.activeScene().CreateObject(name, parent);
    }

    platform::PrefsStore& Store() { return platform::PrefsStore::Instance(); }

    /// A second of silence-free sound.
    static std::shared_ptr<const platform::AudioClip> Clip(const std::string& name, double seconds = 1.0) {
        const int rate = 8000;
        return platform::AudioClip::FromPcm(name, rate, 1,
                                            std::vector<std::int16_t>(static_cast<std::size_t>(rate * seconds), 1000));
    }

    AudioManager& MakeAudio(int channels = 3) {
        return Make<AudioManager>("Audio", [&](AudioManager& a) {
            a.sfxChannelCount = channels;
            for (int i = 0; i < 7; ++i) a.soundEffects.push_back({"s" + std::to_string(i), Clip("s" + std::to_string(i))});
            a.musicList.push_back({"m0", Clip("m0", 10.0)});
            a.musicList.push_back({"m1", Clip("m1", 10.0)});
        });
    }

    /// The four managers whose state a save collects, made in a menu scene so
    /// that they survive into the scene loaded next.
    void MakeProgressManagers() {
        Make<DataManager>("DataManager");
        Make<Economy>("Economy");
        Make<PerkManager>("PerkManager");
        Make<DocumentsManager>("DocumentsManager");
        Make<AchivmentManager>("AchivmentManager");
    }

    platform::AudioDevice device_;
};

} // namespace quillmere::testing
