/*
 * Walks houses built in code through the life of their doors: finding the neighbour, removing
 * themselves, carrying the player across and being shut halfway. Rooms are numbered column by
 * column from the bottom, so in a 3 by 3 grid room 4 is the centre, 5 lies above it and 7 to its
 * right. The passage tests put the player on a door's trigger and step frames of 0.02 s, since a
 * passage runs on time. Doors learn where they lead when their room starts, so a room other than
 * the starting one has to be entered first.
 */
#include "HouseFixture.h"

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider2D.h"
#include "progress/AchivmentManager.h"
#include "shell/EffectChannels.h"
#include "shell/VisualEffects.h"
#include "world/TutorialDoor.h"

namespace quillmere::testing {
namespace {

using platform::Log;

TEST_F(HouseTest, DoorsLeadToTheirNeighboursAndFacingMarkers) {
    // Room 4 has a neighbour on all four sides: 4 + 3 = 7, 4 - 3 = 1, 4 + 1 = 5 and 4 - 1 = 3. The
    // marker is on the side the player comes in by, so the right door pairs with "spawn-left".
    Level level = GridLevel(3, 3);
    Build(&level);
    struct Case {
        const char* side;
        int to;
        const char* marker;
    };
    for (const Case c : {Case{"right", 7, "spawn-left"}, Case{"left", 1, "spawn-right"}, Case{"up", 5, "spawn-down"},
                         Case{"down", 3, "spawn-up"}}) {
        const Door* door = DoorOf(4, c.side)->GetComponent<Door>();
        ASSERT_NE(door, nullptr) << c.side;
        EXPECT_EQ(door->nextRoom, &RoomAt(c.to)) << c.side;
        EXPECT_EQ(door->exitName, c.marker);
        ASSERT_NE(door->exitObject, nullptr);
        // The rooms share one template and so the same marker names. Comparing addresses proves
        // that the marker belongs to the neighbour and not to room 4 itself.
        EXPECT_EQ(&door->exitObject->gameObject(), RoomAt(c.to).gameObject().FindChild(c.marker));
    }
    EXPECT_EQ(RoomAt(4).roomUp, &RoomAt(5));
    EXPECT_EQ(RoomAt(4).roomDown, &RoomAt(3));
}

TEST_F(HouseTest, DoorsAtTheEdgeOfTheHouseRemoveThemselves) {
    Level level = GridLevel(3, 3);
    Build(&level);
    Enter(2); // top of the first column
    // A door that removes itself is queued first; the flush carries the removal out, so the checks
    // below see the final state of the room.
    engine_.FlushDestroyed();
    EXPECT_FALSE(DoorAlive(2, "up"));
    EXPECT_FALSE(DoorAlive(2, "left"));
    EXPECT_TRUE(DoorAlive(2, "down"));
    EXPECT_TRUE(DoorAlive(2, "right"));
    EXPECT_EQ(RoomAt(2).roomUp, nullptr); // room 3 is the next column's bottom, never up
    RoomAt(2).SetDoorsOpen(false);        // a removed door is skipped
    // Shutting a door switches its object off, and the child lookup still finds it in that state.
    EXPECT_FALSE(DoorOf(2, "down")->activeSelf());
}

TEST_F(HouseTest, AMisnamedDoorLogsTheErrorAndRemovesItself) {
    RoomOptions options;
    options.doorNames = {"up", "Down"};
    Level level = GridLevel(1, 2, {MakeRoomTemplate("rooms/Odd", options)});
    // The run then begins in room 0, the bottom of the single column, so its doors start during
    // Build. Room 1 above it gives "up" somewhere to lead; otherwise that door would remove itself
    // too and the test could not tell the two cases apart.
    level.startInCorner = true;
    Build(&level);
    EXPECT_TRUE(Log::Contains("The Down name is incorrect ! Please use: up/down/left/right", platform::LogLevel::Error));
    engine_.FlushDestroyed();
    EXPECT_FALSE(DoorAlive(0, "Down"));
    EXPECT_TRUE(DoorAlive(0, "up"));
}

TEST_F(HouseTest, APassageMovesThePlayerIntoTheNextRoom) {
    Level level = GridLevel(3, 3);
    Build(&level);
    platform::GameObject* door = DoorOf(4, "right");
    player_->transform().SetPosition(door->transform().position());
    Frames(1); // the physics step finds the player in the trigger
    EXPECT_TRUE(player_->IsBeetweenRooms);
    // At 0.02 s a frame, 26 frames make 0.52 s, just past the move, and the 13 further down add
    // 0.26 s, just past the end of the passage.
    Frames(26); // 0.5 s after the player arrived
    EXPECT_EQ(player_->currentRoom, 7);
    EXPECT_EQ(player_->transform().position(), RoomAt(7).gameObject().FindChild("spawn-left")->transform().position());
    EXPECT_TRUE(RoomAt(4).gameObject().activeSelf()); // still the old room until the passage ends
    Frames(13); // 0.25 s more
    EXPECT_FALSE(player_->IsBeetweenRooms);
    EXPECT_TRUE(RoomAt(7).gameObject().activeSelf());
    EXPECT_FALSE(RoomAt(4).gameObject().activeSelf());
    EXPECT_EQ(ActiveRooms(), 1);
    // Map cells share the numbering of the rooms, so the player's icon must now hang under cell 7.
    EXPECT_EQ(map_->pIcon->parent(), map_->mapCells[7]);
    EXPECT_TRUE(RoomAt(7).firstTime);
    // The room is started when entered: its doors know their neighbours now.
    Frames(1);
    EXPECT_EQ(DoorOf(7, "left")->GetComponent<Door>()->nextRoom, &RoomAt(4));
}

TEST_F(HouseTest, ADoorShutDuringAPassageCanBeUsedAgainOnceOpen) {
    Level level = GridLevel(3, 3);
    Build(&level);
    platform::GameObject* door = DoorOf(4, "right");
    player_->transform().SetPosition(door->transform().position());
    // Five frames are 0.1 s, well short of the 0.5 s at which the player is moved across, so the
    // passage is cut off while the player still belongs to room 4.
    Frames(5);
    ASSERT_TRUE(player_->IsBeetweenRooms);
    map_->EnableDoors(false); // a monster shuts the player in mid-passage: the passage ends there
    // The player is let go in the room it was leaving, not left frozen.
    EXPECT_FALSE(player_->IsBeetweenRooms);
    EXPECT_FALSE(player_->freeze);
    // 40 frames are 0.8 s, longer than a whole passage of 0.75 s. If the cancelled one were still
    // running, it would have moved the player to room 7 by now.
    Frames(40);
    EXPECT_EQ(player_->currentRoom, 4);
    EXPECT_FALSE(player_->IsBeetweenRooms);
    map_->EnableDoors(true);
    // The player steps off the trigger for two frames, so that coming back counts as a new entry
    // and not as a contact that never ended.
    player_->transform().SetPosition(RoomAt(4).roomPivot->transform().position());
    Frames(2);
    player_->transform().SetPosition(door->transform().position());
    Frames(40);
    EXPECT_EQ(player_->currentRoom, 7) << "the door still leads on";
}

TEST_F(HouseTest, ALevelWithoutDoorSoundsPassesSilentlyButStillShowsTheTransition) {
    AudioManager& audio = MakeNumberedEffects(Create("Audio"));

    // Outlives the scene: the overlay keeps pointing at it until the engine goes.
    static const platform::AnimatorController transition = [] {
        platform::AnimatorController made;
        // The one state has no transitions, so nothing uses up the trigger and the test can read
        // it after the passage has begun.
        made.parameters.push_back({"full", platform::AnimatorController::ParameterKind::Trigger, {}});
        made.states.push_back({});
        made.states.back().name = "idle";
        return made;
    }();
    platform::GameObject& effectsObject = Create("Effects");
    // The object stays off while it is put together, so that VisualEffects wakes with its animator
    // list already filled.
    effectsObject.SetActive(false);
    platform::Animator& overlay = Create("Transition", &effectsObject).AddComponent<platform::Animator>();
    overlay.SetController(&transition);
    effectsObject.AddComponent<VisualEffects>().effectAnimators.emplace_back(&overlay);
    effectsObject.SetActive(true);

    Level level = GridLevel(3, 3);
    Build(&level);
    const auto doorSounds = [&audio] { return ChannelsPlaying(audio, "s6"); };
    struct Case {
        bool doorsDoSound;
        int from;
        const char* side;
        int to;
    };
    // The silent passage comes first, so the one "s6" channel counted in the second cannot be left
    // over from it. The second leads back from room 7 to room 4.
    for (const Case c : {Case{false, 4, "right", 7}, Case{true, 7, "left", 4}}) {
        // Build was given the address of this level, so a flag changed here reaches the doors of
        // the house that already stands.
        level.doorsDoSound = c.doorsDoSound;
        overlay.ResetTrigger("full");
        player_->transform().SetPosition(DoorOf(c.from, c.side)->transform().position());
        Frames(1);
        EXPECT_TRUE(player_->IsBeetweenRooms) << c.side;
        EXPECT_TRUE(overlay.IsTriggerSet("full")) << c.side;
        EXPECT_EQ(doorSounds(), c.doorsDoSound ? 1 : 0) << c.side;
        Frames(40);
        EXPECT_EQ(player_->currentRoom, c.to) << c.side;
        Frames(1); // the new room starts: its doors learn where they lead
    }
}

TEST_F(HouseTest, TheTutorialExitOpensAfterItsWait) {
    RoomOptions options;
    options.mark = "exit-room";
    platform::TemplateRef exitRoom = MakeRoomTemplate("rooms/Exit", options);
    // The exit is added to the template itself, before Build, so the room made from it comes with
    // its own copy.
    platform::GameObject& root = const_cast<platform::GameObject&>(exitRoom.get()->root());
    auto exit = std::make_unique<platform::GameObject>("Exit");
    auto& box = exit->AddComponent<platform::BoxCollider2D>();
    box.isTrigger = true;
    auto& tutorial = exit->AddComponent<TutorialDoor>();
    tutorial.collision.Set(&box);
    tutorial.spriteRenderer.Set(&exit->AddComponent<platform::SpriteRenderer>());
    tutorial.timeToOpen = 1.0f;
    root.AdoptDetachedChild(std::move(exit));

    // The shared store is swapped for an empty one in memory before the achievement manager wakes,
    // and again at the end, so nothing stored here reaches another test.
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    static const Achivment waitroom = [] {
        Achivment made;
        made.IndexName = "waitroom";
        return made;
    }();
    platform::GameObject& achievementsObject = Create("Achievements");
    achievementsObject.SetActive(false);
    AchivmentManager& achievements = achievementsObject.AddComponent<AchivmentManager>();
    achievements.achivmentList.push_back({"waitroom", &waitroom});
    achievementsObject.SetActive(true);

    Level level = GridLevel(1, 1, {exitRoom});
    level.generateSingly = true;
    Build(&level);
    // This is the copy in the built room. `tutorial` above belongs to the template and does not
    // change while the house runs.
    TutorialDoor* door = RoomAt(0).gameObject().FindChild("Exit")->GetComponent<TutorialDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->collision->enabled());
    EXPECT_FALSE(door->spriteRenderer->visible);
    // The player waits on the exit: it is ignored while its collider is off.
    player_->transform().SetPosition(door->transform().position());
    // Build has already run 2 frames, so this makes 47, or 0.94 s, just short of the 1 s wait. The
    // 10 frames below bring it to 1.14 s.
    Frames(45);
    EXPECT_FALSE(door->open());
    EXPECT_EQ(RootsNamed("BackyardAnim"), 0);
    EXPECT_TRUE(achievements.dontOwned.size() == 1 && achievements.owned.empty());
    Frames(10);
    EXPECT_TRUE(door->open());
    EXPECT_TRUE(door->collision->enabled());
    EXPECT_TRUE(door->spriteRenderer->visible);
    // Then it ends the run as a backyard-portal escape and grants "waitroom".
    EXPECT_EQ(RootsNamed("BackyardAnim"), 1);
    ASSERT_EQ(achievements.owned.size(), 1u);
    EXPECT_EQ(achievements.owned[0], &waitroom);
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
}

} // namespace
} // namespace quillmere::testing
