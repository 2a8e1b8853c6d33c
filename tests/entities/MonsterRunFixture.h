#pragma once

// The shipped run scene, for the monsters the player's own actions bring
// (Happy Face, Michael) and the Persecutor: the director's schedule is held
// off so that only the monster under test strikes.
#include "../e2e/RunPilot.h"

#include "content/Mode.h"
#include "entities/Entities.h"
#include "platform/LocalClock.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <string>

namespace quillmere::testing {

class MonsterRunTest : public ::testing::Test {
protected:
    MonsterRunTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("qm-monster-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~MonsterRunTest() override { platform::LocalClock::ClearOverride(); }

    /// Starts the run; hard mode is chosen before the director's hard-mode step.
    RunPilot& Start(const std::string& level = "manor", std::uint32_t seed = 1, bool hard = false) {
        run_.reset(); // one engine at a time
        run_ = std::make_unique<RunPilot>(level, seed, dir_);
        if (hard) {
            hardMode_.HardMode = true;
            MapManager::Instance()->currentMode = &hardMode_;
        }
        run_->Wait(30);
        // No scheduled monster during the test.
        director().currentTime = 1.0e9f;
        director().timer = 0.0f;
        return *run_;
    }
    RunPilot& run() { return *run_; }
    Entities& director() { return *Entities::Instance(); }
    Player& player() { return *Player::Instance(); }
    /// Seconds of game time at the pilot's fixed frame.
    void Seconds(double s) { run_->Wait(static_cast<int>(s / RunPilot::kFrame + 0.5)); }

    /// The animation state of the overlay at an effect index.
    std::string EffectState(const std::string& overlay) {
        platform::GameObject* o = run_->Find("RunShell/Overlays/Effects/" + overlay);
        if (!o) o = run_->Find("Overlays/Effects/" + overlay);
        auto* animator = o ? o->GetComponent<platform::Animator>() : nullptr;
        return animator ? animator->currentState() : "<missing " + overlay + ">";
    }
    bool TintShown() {
        platform::GameObject* tint = run_->Find("RunShell/Overlays/Tint");
        if (!tint) tint = run_->Find("Overlays/Tint");
        return tint && tint->activeInHierarchy();
    }
    glm::vec4 TintColour() {
        platform::GameObject* tint = run_->Find("RunShell/Overlays/Tint");
        if (!tint) tint = run_->Find("Overlays/Tint");
        return tint ? tint->GetComponent<platform::Image>()->color : glm::vec4(-1.0f);
    }
    std::string EndTitle() {
        platform::GameObject* title = run_->Find("EndScreen/Panel/Title");
        auto* text = title ? title->GetComponent<platform::Text>() : nullptr;
        return text && title->activeInHierarchy() ? text->text : "";
    }

    std::filesystem::path dir_;
    std::unique_ptr<RunPilot> run_;
    Mode hardMode_;
};

} // namespace quillmere::testing
