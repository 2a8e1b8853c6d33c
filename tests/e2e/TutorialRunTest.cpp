// The tutorial played from its first room to its way out through the real
// input system, every control it teaches used in turn: the lesson line and
// its key hint follow the player, and the way out opens once all is learnt.
#include "RunPilot.h"

#include "platform/ui/Text.h"
#include "player/Flashlight.h"
#include "player/Inventory.h"
#include "player/InputMaster.h"
#include "player/KeyHint.h"
#include "player/KeyNames.h"
#include "player/Slot.h"
#include "player/TutorialCoach.h"
#include "shell/PanelManager.h"
#include "world/TutorialDoor.h"

#include <filesystem>
#include <set>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;
using Step = TutorialCoach::Step;

class TutorialRunTest : public ::testing::Test {
protected:
    TutorialRunTest() : dir_(fs::temp_directory_path() / "qm-e2e-tutorial") {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    TutorialCoach& Coach(RunPilot& run) {
        platform::GameObject* object = run.Find("TutorialCoach");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<TutorialCoach>();
    }
    /// Plays frames until the coach shows that lesson, noting every lesson seen.
    bool Until(RunPilot& run, Step step, int limit = 600) {
        return run.WaitUntil(
            [&] {
                seen_.insert(Coach(run).current());
                return Coach(run).current() == step;
            },
            limit);
    }
    std::string Line(RunPilot& run) { return Coach(run).line->text; }
    std::string Hint(RunPilot& run) { return Coach(run).hint->shown(); }
    /// What the live bindings hold for an action on a device.
    static std::string Keys(RunPilot& run, const char* action, KeyNames::Device device) {
        return KeyNames::ForAction(run.player().inputMaster->asset(), action, device);
    }
    /// Frames, noting the lessons shown meanwhile.
    void Play(RunPilot& run, int frames) {
        for (int i = 0; i < frames; ++i) {
            run.Frame();
            seen_.insert(Coach(run).current());
        }
    }

    fs::path dir_;
    std::set<Step> seen_;
};

TEST_F(TutorialRunTest, EveryLessonFromTheFirstRoomToTheWayOut) {
    RunPilot run("tutorial", 1, dir_);
    run.Wait(20);
    const std::int32_t startRoom = run.player().currentRoom;

    // Walking, taught first, on the keys of the live bindings.
    ASSERT_TRUE(Until(run, Step::Walk));
    EXPECT_EQ(Line(run), "Walk");
    run.Key("s", true);
    Play(run, 2);
    EXPECT_EQ(Hint(run), Keys(run, "Movement", KeyNames::Device::Keyboard)) << "the keyboard was used last";
    EXPECT_NE(Hint(run).find("W A S D"), std::string::npos);
    run.Key("s", false);
    ASSERT_TRUE(run.WalkToRoomPoint({-2.0f, -1.0f}));

    // The flashlight: its only shipped control is the gamepad's East
    // button, and pressing it turns every hint to the gamepad at once.
    ASSERT_TRUE(Until(run, Step::Light));
    const bool wasOn = run.player().flashlight->flashLightOn;
    run.Button("Gamepad/buttonEast");
    EXPECT_NE(run.player().flashlight->flashLightOn, wasOn);
    EXPECT_EQ(Hint(run), "B") << "the gamepad was used last";
    run.Button("Gamepad/buttonEast");
    EXPECT_EQ(run.player().flashlight->flashLightOn, wasOn);
    EXPECT_TRUE(Coach(run).done(Step::Light));
    Play(run, 2);
    EXPECT_EQ(Coach(run).current(), Step::None) << "the search waits for furniture in reach";

    // Searching, shown once the cabinet is in reach.
    platform::GameObject* cabinet = run.FindInRoom([](platform::GameObject& o) {
        return o.name() == "Cabinet" && o.transform().localPosition.x < 0.0f;
    });
    ASSERT_NE(cabinet, nullptr);
    Interaction* search = cabinet->GetComponent<Interaction>();
    const glm::vec2 at(cabinet->transform().position());
    ASSERT_TRUE(run.WalkTo(at + glm::vec2(-1.2f, -1.0f)));
    ASSERT_TRUE(Until(run, Step::Search, 30)) << "the lesson waits for the cabinet to be in reach";
    EXPECT_EQ(run.player().closestInteract, search);
    EXPECT_EQ(Hint(run), Keys(run, "Interact", KeyNames::Device::Keyboard)) << "back on the keyboard";
    run.Tap("e");
    EXPECT_TRUE(run.player().stats[2] == 1);

    // The bag and the battery found in it, used with the mouse.
    ASSERT_TRUE(Until(run, Step::Bag, 30));
    EXPECT_EQ(Hint(run), Keys(run, "Inventory", KeyNames::Device::Keyboard));
    run.Tap("tab");
    ASSERT_TRUE(PanelManager::Instance()->PanelActive(0));
    ASSERT_TRUE(Until(run, Step::Item, 30));
    platform::GameObject& slot = *run.Find("InventoryPanel/Panel/Slots/Slot0");
    // Headless, nothing is drawn: the grid places its slots on request.
    slot.GetComponent<platform::UiRect>()->canvas()->RebuildLayout();
    run.Click(slot);
    EXPECT_EQ(Line(run), "Choose what you found, then Use");
    run.Click(*run.Find("InventoryPanel/Panel/UseButton"));
    ASSERT_TRUE(Until(run, Step::CloseBag, 30)) << "the battery was used";
    run.Tap("tab");
    EXPECT_FALSE(PanelManager::Instance()->PanelActive(0));

    // The door, then the mirror in the practice room.
    ASSERT_TRUE(Until(run, Step::Door, 30));
    ASSERT_TRUE(run.PassDoor("up"));
    EXPECT_NE(run.player().currentRoom, startRoom);
    ASSERT_TRUE(Until(run, Step::Mirror, 60));
    EXPECT_EQ(Hint(run), Keys(run, "Mirror", KeyNames::Device::Keyboard));
    const auto shotNear = [&] {
        platform::GameObject* shot = run.engine().activeScene().FindRoot("PracticeBullet");
        return shot && !shot->destroyed() &&
               glm::length(glm::vec2(shot->transform().position()) - run.PlayerAt()) < 1.3f;
    };
    ASSERT_TRUE(run.WaitUntil(shotNear, 900));
    run.Key("space", true);
    Play(run, 1);
    run.Key("space", false);
    ASSERT_TRUE(run.WaitUntil(
        [&] {
            seen_.insert(Coach(run).current());
            return Coach(run).done(Step::ReturnShot);
        },
        600))
        << "the returned shot breaks the idol";

    // The last room: the closet, leaving it, and the way out.
    ASSERT_TRUE(Until(run, Step::Door, 60));
    ASSERT_TRUE(run.PassDoor("up"));
    ASSERT_EQ(run.player().currentRoom, run.map().LastRoom()->Index());
    const std::uint64_t arrived = run.frames();
    Play(run, 2);
    EXPECT_EQ(Coach(run).current(), Step::None) << "hiding waits for the closet in reach";
    platform::GameObject* closet = run.FindInRoom([](platform::GameObject& o) { return o.name() == "Closet"; });
    ASSERT_NE(closet, nullptr);
    ASSERT_TRUE(run.WalkTo(glm::vec2(closet->transform().position()) + glm::vec2(1.2f, -0.6f)));
    ASSERT_TRUE(Until(run, Step::Hide, 30));
    EXPECT_EQ(Hint(run), Keys(run, "Interact", KeyNames::Device::Keyboard));
    run.Tap("e");
    ASSERT_TRUE(run.player().IsHiding);
    ASSERT_TRUE(Until(run, Step::Leave, 30));
    EXPECT_EQ(Hint(run), Keys(run, "Interact", KeyNames::Device::Keyboard));
    run.Tap("e");
    EXPECT_FALSE(run.player().IsHiding);

    ASSERT_TRUE(Until(run, Step::Exit, 30));
    TutorialDoor* door = run.CurrentRoom().gameObject().GetComponentInChildren<TutorialDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->open());
    EXPECT_LT(run.frames() - arrived, 20u * 60u) << "no waiting for the way out once all is learnt";
    run.WalkTo(glm::vec2(door->transform().position()), 0.3f, 600);
    ASSERT_TRUE(run.WaitUntil([&] { return run.player().runEnded(); }, 120));
    run.Wait(150);
    EXPECT_EQ(run.Find("EndScreen/Panel/Title")->GetComponent<platform::Text>()->text, "Escaped.. for now...");
    EXPECT_EQ(Coach(run).current(), Step::None) << "the lessons end with the run";

    for (std::size_t i = 0; i < TutorialCoach::kStepCount; ++i) {
        EXPECT_TRUE(seen_.count(static_cast<Step>(i))) << "lesson " << i << " was never shown";
    }

    // The binary, given the same keys, ends the same way.
    const fs::path replay = run.WriteReplay("tutorial.txt");
    const e2e::BinaryOutcome binary = run.ReplayWithBinary(replay);
    EXPECT_EQ(binary.status, 0) << binary.output;
    EXPECT_NE(binary.output.find("End of run: Escaped.. for now..."), std::string::npos) << binary.output;
    EXPECT_EQ(binary.Digest(), run.Digest()) << binary.output;
}

// A player who walks about without coming near the cabinet is pointed to it
// after a while, not left without a lesson.
TEST_F(TutorialRunTest, TheSearchIsPointedToAfterAWhileWithoutFurnitureInReach) {
    RunPilot run("tutorial", 1, dir_);
    run.Wait(20);
    ASSERT_TRUE(run.WalkToRoomPoint({1.5f, -1.5f}));
    run.Button("Gamepad/buttonEast");
    run.Button("Gamepad/buttonEast");
    ASSERT_TRUE(Coach(run).done(Step::Light));
    ASSERT_EQ(run.player().closestInteract, nullptr);
    const float nudge = Coach(run).nudgeAfter;
    Play(run, static_cast<int>(nudge * 60.0f) - 30);
    EXPECT_EQ(Coach(run).current(), Step::None);
    ASSERT_TRUE(Until(run, Step::Search, 60));
    EXPECT_EQ(Line(run), "Search the furniture");
}

// Outside the tutorial the teacher stays silent, furniture in reach or not.
TEST_F(TutorialRunTest, OtherLevelsShowNoLessons) {
    RunPilot run("manor", 2, dir_);
    run.Wait(20);
    ASSERT_TRUE(run.WalkToRoomPoint({-2.0f, -1.0f}));
    EXPECT_EQ(Coach(run).current(), Step::None);
    EXPECT_FALSE(Coach(run).enabled());
    EXPECT_FALSE(run.Find("TutorialCoach/Lesson")->activeSelf());
}

} // namespace
} // namespace quillmere::testing
