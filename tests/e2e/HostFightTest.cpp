// The Host fight on the shipped manor, played with keys: the key found, the
// heavy chest opened, the boss fought with the mirror (won) or touched (lost).
#include "RunPilot.h"

#include "content/Item.h"
#include "entities/Entities.h"
#include "entities/Host.h"
#include "entities/Ghost.h"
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
#include <map>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;

/// The nearest projectile on its way to the player that would hit them
/// (passes within reach on its straight line), or null.
HostBullet* Threat(RunPilot& run) {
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

    fs::path dir_;
};

/// Plays the fight: by a side wall, beyond the cross's reach, it takes each
/// projectile on the mirror when the mirror is ready and steps aside when it
/// is not; when the ghosts come it runs along the walls around the Host,
/// away from the ghost that leaps next.
class FightPilot {
public:
    explicit FightPilot(RunPilot& run) : run_(run) {}

    void Frame() {
        ++frame_;
        const Ghost* ghost = NextLeap();
        HostBullet* shot = Threat(run_);
        const float distance =
            shot ? glm::length(run_.PlayerAt() - glm::vec2(shot->transform().position())) : 1e9f;
        Player& p = run_.player();
        if (ghost && p.canMirror && LeapsIn(*ghost) < 0.25f &&
            glm::length(run_.PlayerAt() - glm::vec2(ghost->transform().position())) < ghost->knockAreaRadious + 0.3f) {
            // Cornered: the mirror takes this leap (and the next, if it comes soon).
            Stop();
            run_.Key("space", true);
            run_.Frame();
            run_.Key("space", false);
        } else if (ghost) {
            Run(*ghost);
        } else if (shot && p.canMirror && distance < 1.6f) {
            Stop();
            run_.Key("space", true);
            run_.Frame();
            run_.Key("space", false);
            ++raised;
        } else {
            if (shot && !p.canMirror && !p.mirrorActive && distance < 3.5f && !stepping_) {
                spot_ = 1 - spot_;
                stepping_ = true;
            }
            if (SteerTo(Spot())) stepping_ = false;
        }
        run_.Frame();
    }

    int raised = 0;

private:
    static constexpr float kFrame = static_cast<float>(RunPilot::kFrame);

    glm::vec2 Spot() const {
        const float x = side_ * 6.2f;
        return run_.RoomPoint({x, spot_ == 0 ? 0.9f : -0.8f});
    }
    /// A loop round the Host, inside the furniture that stands along the
    /// walls, room-local, counter-clockwise from the left.
    static constexpr int kLoop = 12;
    static glm::vec2 Waypoint(int i) {
        const float a = glm::radians(180.0f + 360.0f / kLoop * static_cast<float>(((i % kLoop) + kLoop) % kLoop));
        return {4.2f * std::cos(a), 3.1f * std::sin(a)};
    }

    float LeapsIn(const Ghost& g) const {
        const auto it = born_.find(&g.gameObject());
        return it == born_.end() ? g.lifeTime : g.lifeTime - static_cast<float>(frame_ - it->second.frame) * kFrame;
    }
    /// The ghost that has not leapt yet and leaps first, or null.
    const Ghost* NextLeap() {
        const Ghost* next = nullptr;
        float soonest = 1e9f;
        for (const auto& root : run_.engine().activeScene().roots()) {
            const Ghost* g = root->destroyed() ? nullptr : root->GetComponent<Ghost>();
            if (!g) continue;
            // A new ghost may be made where a gone one was: the address alone
            // does not tell them apart, the handle does.
            Born& entry = born_[root.get()];
            if (!entry.object.get()) entry = Born{root->handle(), frame_};
            const int born = entry.frame;
            const float left = g->lifeTime - static_cast<float>(frame_ - born) * kFrame;
            if (left < -0.05f || left >= soonest) continue;
            soonest = left;
            next = g;
        }
        return next;
    }

    void Run(const Ghost& ghost) {
        const glm::vec2 at(ghost.transform().position());
        if (&ghost != fleeing_) {
            // A new ghost to run from: the nearest waypoint, then the way
            // round whose next waypoint lies farther from the ghost.
            fleeing_ = &ghost;
            int nearest = 0;
            for (int i = 1; i < kLoop; ++i) {
                if (glm::length(run_.RoomPoint(Waypoint(i)) - run_.PlayerAt()) <
                    glm::length(run_.RoomPoint(Waypoint(nearest)) - run_.PlayerAt()))
                    nearest = i;
            }
            const float ahead = glm::length(run_.RoomPoint(Waypoint(nearest + 1)) - at);
            const float behind = glm::length(run_.RoomPoint(Waypoint(nearest - 1)) - at);
            direction_ = ahead >= behind ? 1 : -1;
            waypoint_ = nearest + direction_;
        }
        if (SteerTo(run_.RoomPoint(Waypoint(waypoint_)), 0.35f)) waypoint_ += direction_;
        // Wherever the run ends, the nearest side is the next place to stand.
        side_ = (run_.PlayerAt().x - run_.RoomPoint({0.0f, 0.0f}).x) < 0.0f ? -1.0f : 1.0f;
    }

    /// Holds the keys toward a point; true once there.
    bool SteerTo(glm::vec2 target, float tolerance = 0.15f) {
        const glm::vec2 d = target - run_.PlayerAt();
        run_.Steer(d, tolerance);
        return std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance;
    }
    void Stop() { run_.ReleaseAll(); }

    RunPilot& run_;
    int frame_ = 0;
    struct Born {
        platform::Handle<platform::GameObject> object;
        int frame = 0;
    };
    std::map<const platform::GameObject*, Born> born_;
    const Ghost* fleeing_ = nullptr;
    int direction_ = 1;
    int waypoint_ = 0;
    int spot_ = 0;
    float side_ = -1.0f;
    bool stepping_ = false;
};

TEST_F(HostFightTest, TheHostIsBeatenWithTheMirror) {
    RunPilot run("manor", 3, dir_);
    ASSERT_TRUE(OpenTheHostChest(run));
    Host& host = *Host::Instance();
    const glm::vec3 at = host.transform().position();
    const std::size_t drops = host.drop.size();
    auto hostObject = host.gameObject().handle();
    run.Wait(40); // the arrival's knock
    FightPilot pilot(run);
    for (int frame = 0; frame < 60 * 150 && hostObject.get() && !run.player().runEnded(); ++frame) pilot.Frame();
    run.ReleaseAll();
    const int returned = pilot.raised;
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

namespace quillmere::testing {
namespace {

// The tutorial's practice room: the idol's shot, met with the mirror, breaks
// the idol; the shots that land cost nothing.
TEST(PracticeRoomTest, TheMirrorSendsAShotBackAndBreaksTheIdol) {
    const fs::path dir = fs::temp_directory_path() / "qm-e2e-practice";
    fs::remove_all(dir);
    fs::create_directories(dir);
    RunPilot run("tutorial", 1, dir);
    run.Wait(30);
    ASSERT_TRUE(run.PassDoor("up"));
    ASSERT_EQ(run.player().currentRoom, 1);
    platform::GameObject* idol = run.FindInRoom([](platform::GameObject& o) { return o.name() == "Practice idol"; });
    ASSERT_NE(idol, nullptr);
    auto idolHandle = idol->handle();
    // The first shot lands: harmless.
    ASSERT_TRUE(run.WaitUntil([&] { return run.engine().activeScene().FindRoot("PracticeBullet") != nullptr; }, 600));
    ASSERT_TRUE(run.WaitUntil([&] { return run.engine().activeScene().FindRoot("PracticeBullet") == nullptr; }, 600));
    EXPECT_EQ(run.player().insane, 0);
    // The next one meets the mirror.
    const auto near = [&] {
        platform::GameObject* shot = run.engine().activeScene().FindRoot("PracticeBullet");
        return shot && !shot->destroyed() &&
               glm::length(glm::vec2(shot->transform().position()) - run.PlayerAt()) < 1.3f;
    };
    ASSERT_TRUE(run.WaitUntil(near, 600));
    run.Key("space", true);
    run.Frame();
    run.Key("space", false);
    EXPECT_TRUE(run.WaitUntil([&] { return idolHandle.get() == nullptr; }, 300)) << "the returned shot breaks the idol";
    EXPECT_EQ(run.player().insane, 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace quillmere::testing
