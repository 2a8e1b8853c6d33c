#pragma once

// The monsters in the shipped run scene: RunPilot plays a real house with
// the real director, player, camera and sound, and these helpers look at
// what the monsters did.

#include "../e2e/RunPilot.h"

#include "entities/Entities.h"
#include "platform/ScriptedRandomSource.h"
#include "shell/AudioManager.h"
#include "shell/CameraEffects.h"
#include "world/Room.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::testing {

class MonsterRunTest : public ::testing::Test {
protected:
    MonsterRunTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("qm-monsters-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~MonsterRunTest() override {
        run_.reset();
        platform::Random::Seed(1);
    }

    /// Starts a run and lets its start-up (perks, hard mode) pass. The
    /// schedule is held off unless a test wants it, so that only the monster
    /// under test shows up.
    RunPilot& Start(const std::string& level = "manor", std::uint32_t seed = 1, bool hard = false,
                    bool quietSchedule = true) {
        run_.reset();
        run_ = std::make_unique<RunPilot>(level, seed, dir_);
        if (hard) MapManager::Instance()->SetHardModeRecord();
        run_->Wait(12);
        if (quietSchedule) Director().currentTime = 1.0e9f;
        return *run_;
    }
    RunPilot& Run() { return *run_; }
    Entities& Director() { return *Entities::Instance(); }
    Player& P() { return *Player::Instance(); }
    void Seconds(float seconds) { run_->Wait(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// Live objects of that name at the scene's root or anywhere below the current room.
    std::vector<platform::GameObject*> Live(const std::string& name) {
        std::vector<platform::GameObject*> found;
        for (const auto& object : run_->engine().activeScene().roots()) {
            if (!object->destroyed() && object->name() == name) found.push_back(object.get());
        }
        if (platform::GameObject* inRoom = run_->FindInRoom([&](platform::GameObject& o) { return o.name() == name; }))
            found.push_back(inRoom);
        return found;
    }
    platform::GameObject* One(const std::string& name) {
        std::vector<platform::GameObject*> found = Live(name);
        return found.empty() ? nullptr : found.front();
    }

    bool DoorsOpen() {
        for (const platform::ObjectRef& door : run_->CurrentRoom().doors) {
            if (door && !door->activeSelf()) return false;
        }
        return true;
    }
    bool Shaking() { return CameraEffects::Instance()->shaking; }
    bool PlaysTrack(int index) {
        AudioManager& audio = *AudioManager::Instance();
        return audio.ambientPlayer && audio.ambientPlayer->clip() &&
               audio.ambientPlayer->clip() == audio.musicList.at(static_cast<std::size_t>(index)).asset;
    }
    /// Replaces the random source for the draws that follow.
    static platform::ScriptedRandomSource& Script(std::initializer_list<double> values) {
        auto source = std::make_unique<platform::ScriptedRandomSource>(values);
        platform::ScriptedRandomSource& ref = *source;
        platform::Random::SetSource(std::move(source));
        return ref;
    }
    /// The end screen's title, once the run has ended and it came up.
    std::string EndTitle() {
        platform::GameObject* object = run_->Find("EndScreen/Panel/Title");
        auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "";
    }

    std::filesystem::path dir_;
    std::unique_ptr<RunPilot> run_;
};

} // namespace quillmere::testing
