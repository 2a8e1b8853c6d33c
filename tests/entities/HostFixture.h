#pragma once

#include "../e2e/RunPilot.h"

#include "entities/Entities.h"
#include "entities/Host.h"
#include "entities/HostBullet.h"
#include "entities/HostCross.h"
#include "platform/Engine.h"
#include "platform/content/Prototype.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "world/Map.h"
#include "world/MapManager.h"
#include "world/Room.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quillmere::testing {

/// The shipped manor, run headless by a RunPilot, with the Host summoned the
/// way its chest does it while the player stands where the chest's opener
/// would (by the chest, in the lower left corner of the room).
class HostTest : public ::testing::Test {
protected:
    HostTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("qm-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~HostTest() override {
        run_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// Starts the run; hard mode is the hard-mode record of the shop's perk.
    RunPilot& Start(bool hard = false) {
        run_ = std::make_unique<RunPilot>("manor", 3, dir_);
        if (hard) MapManager::Instance()->SetHardModeRecord();
        run_->Wait(30);
        return *run_;
    }
    /// The player by the chest's corner, then the chest's call.
    Host& Summon(const std::function<void(Host&)>& configure = {}) {
        Place({-4.6f, -2.6f});
        Entities::Instance()->Host();
        Host* host = Host::Instance();
        EXPECT_NE(host, nullptr);
        if (configure) configure(*host);
        run_->Frame();
        return *host;
    }
    /// Puts the player at a room-local point at rest.
    void Place(glm::vec2 local) {
        Player& p = run_->player();
        p.transform().SetPosition(run_->RoomPoint(local));
        if (p.rb) p.rb->SetVelocity({0.0f, 0.0f});
    }
    void Seconds(float seconds) { run_->Wait(static_cast<int>(seconds / RunPilot::kFrame + 0.5)); }
    bool DoorsOpen() {
        for (const platform::ObjectRef& door : run_->CurrentRoom().doors) {
            if (door && door->activeSelf()) return true;
        }
        return false;
    }
    /// Live scene roots carrying a component of type T.
    template <class T>
    int Count() {
        int n = 0;
        for (const auto& root : run_->engine().activeScene().roots()) {
            n += !root->destroyed() && root->GetComponent<T>() ? 1 : 0;
        }
        return n;
    }
    int RootsNamed(const std::string& name) {
        int n = 0;
        for (const auto& root : run_->engine().activeScene().roots()) n += !root->destroyed() && root->name() == name;
        return n;
    }
    std::string Track() {
        AudioManager* audio = AudioManager::Instance();
        if (!audio || !audio->ambientPlayer || !audio->ambientPlayer->clip()) return "";
        return audio->ambientPlayer->clip()->name();
    }

    std::filesystem::path dir_;
    std::unique_ptr<RunPilot> run_;
};

} // namespace quillmere::testing
