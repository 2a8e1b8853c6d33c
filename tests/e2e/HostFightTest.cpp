// The Host fight on the shipped manor, played with keys: the key found, the
// heavy chest opened, the boss fought with the mirror (won) or touched (lost).
#include "RunPilot.h"

#include "content/Item.h"
#include "entities/Entities.h"
#include "entities/Host.h"
#include "entities/HostBullet.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "player/Inventory.h"
#include "player/Pickup.h"
#include "progress/AchivmentManager.h"
#include "progress/Data.h"
#include "progress/GameData.h"

#include <algorithm>
#include <filesystem>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;

class HostFightTest : public ::testing::Test {
protected:
    HostFightTest()
        : dir_(fs::temp_directory_path() /
               ("qm-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    /// The manor with the progress managers a menu visit hands over, and a
    /// key in the pocket (as from a cabinet); the pilot walks to the heavy
    /// chest and opens it. True once the Host stands in the room.
    bool OpenTheHostChest(RunPilot& run) {
        for (const char* manager : {"progress/DataManager", "progress/Economy", "progress/PerkManager",
                                    "progress/DocumentsManager", "progress/AchivmentManager"}) {
            run.engine().Instantiate(run.library().GetTemplate(manager));
        }
        run.Wait(30);
        Inventory::Instance()->AddItem(run.library().FindRecord<Item>("key"));
        const std::int32_t room = run.RoomHolding("Heavy chest");
        if (room < 0 || !run.GoToRoom(room)) return false;
        platform::GameObject* chest = run.FindInRoom([](platform::GameObject& o) { return o.name() == "Heavy chest"; });
        if (!chest || !run.UseObject(*chest)) return false;
        return run.WaitUntil([] { return Host::Instance() != nullptr; }, 30);
    }

    /// The nearest projectile on its way to the player that would hit them
    /// (passes within reach on its straight line), or null.
    static HostBullet* Threat(RunPilot& run) {
        HostBullet* nearest = nullptr;
        float best = 1e9f;
        for (const auto& root : run.engine().activeScene().roots()) {
            auto* shot = root->destroyed() ? nullptr : root->GetComponent<HostBullet>();
            if (!shot || shot->returned() || !shot->rb) continue;
            const glm::vec2 to = run.PlayerAt() - glm::vec2(shot->transform().position());
            const glm::vec2 v = shot->rb->velocity();
            if (glm::length(v) < 0.01f || glm::dot(to, v) <= 0.0f) continue;
            const glm::vec2 along = glm::normalize(v);
            const float miss = std::abs(to.x * along.y - to.y * along.x);
            if (miss > 0.9f) continue;
            if (glm::length(to) < best) {
                best = glm::length(to);
                nearest = shot;
            }
        }
        return nearest;
    }

    fs::path dir_;
};

TEST_F(HostFightTest, TheHostIsBeatenWithTheMirror) {
    RunPilot run("manor", 3, dir_);
    ASSERT_TRUE(OpenTheHostChest(run));
    Host& host = *Host::Instance();
    const glm::vec3 at = host.transform().position();
    const std::size_t drops = host.drop.size();
    auto hostObject = host.gameObject().handle();
    run.Wait(40); // the arrival's knock
    // Two spots by the left wall, beyond the cross's reach: the pilot takes
    // each shot on the mirror when it is ready, and steps aside otherwise.
    const glm::vec2 spots[2] = {run.RoomPoint({-6.2f, 0.9f}), run.RoomPoint({-6.2f, -0.8f})};
    int spot = 0;
    ASSERT_TRUE(run.WalkTo(spots[spot], 0.2f));
    int returned = 0;
    for (int frame = 0; frame < 60 * 150 && hostObject.get() && !run.player().runEnded(); ++frame) {
        HostBullet* shot = Threat(run);
        if (shot) {
            const float distance = glm::length(run.PlayerAt() - glm::vec2(shot->transform().position()));
            if (run.player().canMirror && distance < 1.6f) {
                run.Key("space", true);
                run.Frame();
                run.Key("space", false);
                ++returned;
                continue;
            }
            if (!run.player().canMirror && !run.player().mirrorActive && distance < 3.5f) {
                spot = 1 - spot;
                run.WalkTo(spots[spot], 0.2f, 120);
                continue;
            }
        }
        run.Frame();
    }
    ASSERT_EQ(hostObject.get(), nullptr) << "the Host still stands after " << returned << " mirror raises, "
                                         << run.player().insane << " insanity";
    EXPECT_FALSE(run.player().runEnded());
    EXPECT_FALSE(Entities::Instance()->enabled()) << "the director is off";
    EXPECT_FALSE(Entities::Instance()->hunting);
    int onTheFloor = 0;
    for (const auto& root : run.engine().activeScene().roots()) {
        if (root->destroyed() || !root->GetComponent<Pickup>()) continue;
        const glm::vec3 p = root->transform().position();
        onTheFloor += std::abs(p.x - at.x) < 1e-3f ? 1 : 0;
    }
    EXPECT_EQ(onTheFloor, static_cast<int>(drops));
    // "hate" is in the save record.
    const AchivmentManager& achievements = *AchivmentManager::Instance();
    const auto& list = achievements.achivmentList;
    const auto hate = std::find_if(list.begin(), list.end(), [](const auto& a) { return a->IndexName == "hate"; });
    ASSERT_NE(hate, list.end());
    const auto saved = Data::Get<GameData>();
    ASSERT_TRUE(saved.has_value());
    const std::int32_t index = static_cast<std::int32_t>(hate - list.begin());
    EXPECT_NE(std::find(saved->ownedAchivments.begin(), saved->ownedAchivments.end(), index),
              saved->ownedAchivments.end());
    // The room is open again: the pilot walks out.
    EXPECT_TRUE(run.PassDoor("right") || run.PassDoor("up") || run.PassDoor("left") || run.PassDoor("down"));
    ASSERT_TRUE(run.Screenshot(dir_ / "host-beaten.png"));
}

TEST_F(HostFightTest, TouchingTheHostEndsTheRun) {
    RunPilot run("manor", 3, dir_);
    ASSERT_TRUE(OpenTheHostChest(run));
    run.Wait(40);
    run.WalkTo(run.RoomPoint({0.0f, 0.0f}), 0.3f, 300);
    ASSERT_TRUE(run.WaitUntil([&] { return run.player().runEnded(); }, 60));
    run.Wait(120);
    platform::GameObject* title = run.Find("EndScreen/Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<platform::Text>()->text, "You died to: Host");
}

} // namespace
} // namespace quillmere::testing
