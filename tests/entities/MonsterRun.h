#pragma once

// What the monsters that the director schedules leave in the shipped run
// scene: their objects, the room's doors, the camera's shake, the music.
#include "MonsterRunFixture.h"

#include "platform/ScriptedRandomSource.h"
#include "shell/AudioManager.h"
#include "shell/CameraEffects.h"
#include "world/Room.h"

#include <memory>
#include <string>
#include <vector>

namespace quillmere::testing {

class ScheduledMonsterTest : public MonsterRunTest {
protected:
    ~ScheduledMonsterTest() override {
        run_.reset();
        platform::Random::Seed(1);
    }

    /// Live objects of that name at the scene's root, and the first below the current room.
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
};

} // namespace quillmere::testing
