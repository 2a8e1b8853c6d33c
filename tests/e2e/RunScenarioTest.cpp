// Whole runs of the shipped game, played with keys: the pilot plays them in
// process and writes what it pressed; the real binary replays the file with
// the same seed and must end the run the same way.
#include "RunPilot.h"

#include "content/Item.h"
#include "player/Flashlight.h"
#include "player/Interaction.h"
#include "player/Inventory.h"
#include "platform/render/SpriteRenderer.h"
#include "world/AdditionalDataManager.h"
#include "world/Chest.h"
#include "world/LockInput.h"
#include "platform/ui/Text.h"

#include <filesystem>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;

class RunScenarioTest : public ::testing::Test {
protected:
    // The replay files and pictures stay in the folder for a look afterwards.
    RunScenarioTest()
        : dir_(fs::temp_directory_path() /
               ("qm-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    static std::string Label(RunPilot& run, const char* path) {
        platform::GameObject* object = run.Find(path);
        auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "<missing " + std::string(path) + ">";
    }
    /// Replays the pilot's keys with the binary and checks it ends where the pilot did.
    void ExpectBinaryAgrees(RunPilot& run, const std::string& replayName, const std::string& endLine) {
        const fs::path replay = run.WriteReplay(replayName);
        const e2e::BinaryOutcome binary = run.ReplayWithBinary(replay);
        EXPECT_EQ(binary.status, 0) << binary.output;
        EXPECT_NE(binary.output.find(endLine), std::string::npos) << binary.output;
        EXPECT_EQ(binary.Digest(), run.Digest()) << binary.output;
    }
    fs::path dir_;
};

// Two doors into the dark of the cellar, the flashlight off, and the dark
// does the rest. (In this house the monster the director sends meanwhile
// does not come in time to claim the death.)
TEST_F(RunScenarioTest, DiesOfDarknessAfterTwoDoors) {
    RunPilot run("cellar", 2, dir_);
    run.Wait(30);
    ASSERT_TRUE(run.map().IsLight()); // the start room is always lit
    ASSERT_TRUE(run.PassDoor("up"));
    ASSERT_TRUE(run.PassDoor("up"));
    ASSERT_EQ(run.player().currentRoom, 2);
    ASSERT_FALSE(run.map().IsLight());
    ASSERT_TRUE(run.player().flashlight->flashLightOn);
    ASSERT_TRUE(run.Screenshot(dir_ / "dark-room-flashlight.png"));
    run.Button("Gamepad/buttonEast");
    ASSERT_FALSE(run.player().flashlight->flashLightOn);
    ASSERT_TRUE(run.WaitUntil([&] { return run.player().runEnded(); }, 60 * 120));
    run.Wait(240); // the end screen comes up after the death animation
    EXPECT_EQ(Label(run, "EndScreen/Panel/Title"), "You died to: Darkness");
    EXPECT_TRUE(run.Find("EndScreen/Panel")->activeInHierarchy());
    EXPECT_TRUE(platform::Log::Contains("End of run: You died to: Darkness"));
    ExpectBinaryAgrees(run, "darkness.txt", "End of run: You died to: Darkness");
    const fs::path picture = dir_ / "darkness-end-screen.png";
    ASSERT_TRUE(run.Screenshot(picture));
    EXPECT_GT(fs::file_size(picture), 1000u);

    // "Go sleep" goes back to the menu.
    run.Click(*run.Find("EndScreen/Panel/GoSleepButton"));
    EXPECT_TRUE(run.WaitUntil([&] { return run.engine().activeSceneIndex() == 0; }, 180));
}

// The tower: loot what stands in the first room, climb to the plush bear and
// the knife, come back down and close the pentagram.
TEST_F(RunScenarioTest, LootsPicksUpTheBearAndTheKnifeAndEscapesByThePentagram) {
    RunPilot run("tower", 1, dir_);
    run.Wait(30);
    Inventory& inventory = *Inventory::Instance();
    const Item* bear = inventory.plushBear.get();
    const Item* knife = inventory.knife.get();
    ASSERT_NE(bear, nullptr);
    ASSERT_NE(knife, nullptr);

    platform::GameObject* furniture = run.FindInRoom([](platform::GameObject& o) {
        auto* interaction = o.GetComponent<Interaction>();
        return interaction && interaction->interactionType == InteractionType::Loot;
    });
    ASSERT_NE(furniture, nullptr) << "nothing to loot in the start room";
    ASSERT_TRUE(run.UseObject(*furniture)) << furniture->name();
    EXPECT_EQ(run.player().stats[2], 1); // one looted cabinet

    for (const char* name : {"PlushBear", "Knife"}) {
        const std::int32_t room = run.RoomHolding(name);
        ASSERT_GE(room, 0) << name;
        ASSERT_TRUE(run.GoToRoom(room)) << name;
        platform::GameObject* item = run.FindInRoom([&](platform::GameObject& o) { return o.name() == name; });
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(run.UseObject(*item, 0.8f)) << name;
    }
    EXPECT_TRUE(inventory.HasItem(bear));
    EXPECT_TRUE(inventory.HasItem(knife));

    ASSERT_TRUE(run.GoToRoom(run.map().centerRoomIndex));
    platform::GameObject* pentagram = run.map().dimensionEscaper.get();
    ASSERT_NE(pentagram, nullptr);
    ASSERT_TRUE(run.UseObject(*pentagram, 0.5f));
    ASSERT_TRUE(run.WaitUntil([&] { return run.player().runEnded(); }, 60));
    run.Wait(300);
    EXPECT_EQ(Label(run, "EndScreen/Panel/Title"), "Escaped.. for now...");
    EXPECT_FALSE(inventory.HasItem(bear)); // the pentagram takes them
    EXPECT_FALSE(inventory.HasItem(knife));
    ExpectBinaryAgrees(run, "pentagram.txt", "End of run: Escaped.. for now...");
    ASSERT_TRUE(run.Screenshot(dir_ / "pentagram-end-screen.png"));

    // "Amnesia" plays the house again.
    run.Click(*run.Find("EndScreen/Panel/AmnesiaButton"));
    EXPECT_TRUE(run.WaitUntil([] { return Player::Instance() && !Player::Instance()->runEnded(); }, 180));
    EXPECT_EQ(run.engine().activeSceneIndex(), 1);
}

// The cottage keeps its ladder in the code-locked chest. The three glowing
// digits above it are the code: read them off their pictures, dial them on
// the lock's wheels, take the ladder back to the start room and climb out.
TEST_F(RunScenarioTest, OpensTheCodeChestByDiallingTheDigitsShownInTheHouse) {
    RunPilot run("cottage", 1, dir_);
    run.Wait(30);
    ASSERT_TRUE(run.Screenshot(dir_ / "lit-start-room.png"));
    Inventory& inventory = *Inventory::Instance();
    const std::int32_t room = run.RoomHolding("Code chest");
    ASSERT_GE(room, 0);
    ASSERT_NE(room, run.map().centerRoomIndex);
    ASSERT_TRUE(run.GoToRoom(room));
    run.Wait(70); // the chest registers with the lock a second after its room wakes

    // What the house shows: the sprite on each number display.
    const std::vector<int> shown = run.ShownCode();
    const std::vector<int> rolled = {AdditionalDataManager::Instance()->GetValue("Red"),
                                     AdditionalDataManager::Instance()->GetValue("Green"),
                                     AdditionalDataManager::Instance()->GetValue("Blue")};
    EXPECT_EQ(shown, rolled);

    platform::GameObject* chestObject = run.FindInRoom([](platform::GameObject& o) { return o.name() == "Code chest"; });
    ASSERT_NE(chestObject, nullptr);
    Chest* chest = chestObject->GetComponent<Chest>();
    ASSERT_TRUE(run.UseObject(*chestObject));
    platform::GameObject* panel = run.Find("LockPanel/Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    ASSERT_TRUE(run.Screenshot(dir_ / "code-lock-panel.png"));
    run.Dial(shown);
    for (int wheel = 0; wheel < 3; ++wheel) {
        EXPECT_EQ(run.Find("LockPanel/Panel/Wheel" + std::to_string(wheel))->GetComponent<LockInput>()->current, shown[wheel]);
    }
    EXPECT_TRUE(chest->Opened);
    EXPECT_FALSE(panel->activeInHierarchy()); // the right code closes the panel
    EXPECT_TRUE(platform::Log::Contains("Chest opened"));
    ASSERT_TRUE(inventory.HasItem(inventory.ladder.get()));

    ASSERT_TRUE(run.GoToRoom(run.map().centerRoomIndex));
    platform::GameObject* ladder = run.map().dimensionEscaper.get();
    ASSERT_NE(ladder, nullptr);
    ASSERT_TRUE(run.UseObject(*ladder, 0.6f));
    ASSERT_TRUE(run.WaitUntil([&] { return run.player().runEnded(); }, 60));
    run.Wait(300);
    EXPECT_EQ(Label(run, "EndScreen/Panel/Title"), "Escaped.. for now...");
    ExpectBinaryAgrees(run, "code-chest.txt", "End of run: Escaped.. for now...");
    ASSERT_TRUE(run.Screenshot(dir_ / "ladder-end-screen.png"));
}

// A piece of furniture in reach as the player steps through a door stays
// with the room left: in the next room its name is gone and E does nothing
// with it (here a hiding place, which would hide the player a room away).
TEST_F(RunScenarioTest, WhatWasInReachStaysInTheRoomLeftThroughADoor) {
    RunPilot run("cellar", 1, dir_);
    run.Wait(30);
    Player& player = run.player();
    const std::int32_t start = player.currentRoom;
    platform::GameObject* door = run.InRoom("up");
    ASSERT_NE(door, nullptr);
    platform::GameObject* piece = nullptr;
    Interaction* furniture = nullptr;
    for (const auto& child : run.CurrentRoom().gameObject().children()) {
        Interaction* candidate = child->GetComponentInChildren<Interaction>();
        if (candidate && candidate->CanInteract() && child->GetComponentInChildren<platform::SpriteRenderer>()) {
            piece = child.get();
            furniture = candidate;
            break;
        }
    }
    ASSERT_NE(furniture, nullptr);
    furniture->ChangeInteractionType(InteractionType::Hide);

    // Set beside the door, it is in reach on the way through.
    ASSERT_TRUE(run.WalkToRoomPoint({0.0f, 0.0f}, 0.3f));
    const glm::vec2 doorAt(door->transform().position());
    const glm::vec2 inward = glm::normalize(run.RoomPoint({0.0f, 0.0f}) - doorAt);
    const glm::vec2 beside = doorAt + inward * 1.5f + glm::vec2(-inward.y, inward.x) * 1.2f;
    piece->transform().SetPosition(glm::vec2(piece->transform().position()) + beside -
                                   glm::vec2(furniture->transform().position()));
    player.transform().SetPosition(doorAt + inward * 1.5f);
    run.Wait(3);
    run.Key("w", true);
    run.Frame();
    run.Key("w", false);
    run.Wait(6);
    ASSERT_EQ(player.closestInteract, furniture);
    ASSERT_EQ(player.infoText->text, furniture->gameObject().name());

    // Into the door; the keys are let go as the passage starts.
    for (int i = 0; i < 600 && !player.IsBeetweenRooms; ++i) {
        run.Steer(doorAt - run.PlayerAt(), 0.1f);
        run.Frame();
    }
    run.ReleaseAll();
    run.Wait(60);
    ASSERT_NE(player.currentRoom, start);

    run.Tap("e");
    EXPECT_FALSE(player.IsHiding);
    EXPECT_NE(player.closestInteract, furniture);
    EXPECT_EQ(player.infoText->text, "");
}

} // namespace
} // namespace quillmere::testing
