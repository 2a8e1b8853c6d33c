/*
 * Builds whole houses from small levels made in code and checks what stands in the scene
 * afterwards: rooms, doors, lights, set pieces, map cells and cut scenes. A test takes a level
 * from GridLevel, changes its fields, and only then calls Build, which reads them. Results are
 * read through map_ and RoomAt, by room index. Tests that build several houses call NewScene
 * between them, and the timed ones step the engine with Frames, where 50 frames make one second.
 */
#include "HouseFixture.h"

#include "platform/Log.h"
#include "platform/render/Application.h"

#include <set>

namespace quillmere::testing {
namespace {

using platform::Log;

// Rooms are numbered column by column, so with a height of 2 room k stands in column k / 2 and row
// k % 2. Room 3 is column 1, row 1, and belongs at (kOffset, kOffset, 0).
TEST_F(HouseTest, GridRoomsAreNamedPlacedAndFlaggedByIndex) {
    Level level = GridLevel(4, 2);
    Build(&level);
    ASSERT_EQ(map_->roomsObjects.size(), 8u);
    ASSERT_EQ(houseObject_->childCount(), 8u);
    for (int k = 0; k < 8; ++k) {
        const Room& room = RoomAt(k);
        const int i = k / 2, j = k % 2;
        EXPECT_EQ(room.gameObject().name(), std::to_string(k));
        EXPECT_EQ(&houseObject_->child(static_cast<std::size_t>(k)), &room.gameObject());
        EXPECT_EQ(room.gameObject().transform().localPosition, glm::vec3(kOffset * i, kOffset * j, 0.0f)) << k;
        EXPECT_EQ(room.mapHeight, 2);
        EXPECT_EQ(room.blockLeft, i == 0) << k;
        EXPECT_EQ(room.blockRight, i == 3) << k;
        EXPECT_EQ(room.blockUp, j == 1) << k;
        EXPECT_EQ(room.blockDown, j == 0) << k;
    }
    // Room 5 is column 2, row 1; 6 is column 3, row 0; 7 is the top of the last column.
    EXPECT_TRUE(RoomAt(5).blockUp && !RoomAt(5).blockRight);
    EXPECT_TRUE(RoomAt(6).blockRight && RoomAt(6).blockDown);
    EXPECT_TRUE(RoomAt(7).blockRight && RoomAt(7).blockUp);
    EXPECT_EQ(map_->LastRoom(), &RoomAt(7));
}

TEST_F(HouseTest, StartRoomIsTheMiddleOrTheCorner) {
    struct Case {
        int x, y;
        bool corner;
        int start;
    };
    // The expected middle fits (rooms - 1) / 2, rounded down: 9 rooms give 4, 16 give 7 and 2 give
    // 0. With an even side that is no true centre: room 7 of a 4 x 4 grid is the top of column 1.
    for (const Case c : {Case{3, 3, false, 4}, Case{3, 3, true, 0}, Case{4, 4, false, 7}, Case{2, 1, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "x" + std::to_string(c.y) + (c.corner ? " corner" : ""));
        NewScene();
        Level level = GridLevel(c.x, c.y);
        level.startInCorner = c.corner;
        Build(&level);
        EXPECT_EQ(map_->centerRoomIndex, c.start);
        EXPECT_EQ(map_->CenterRoom(), &RoomAt(c.start));
        EXPECT_EQ(player_->currentRoom, c.start);
        EXPECT_EQ(map_->CurrentRoom(), &RoomAt(c.start));
        EXPECT_EQ(map_->LastRoom(), &RoomAt(c.x * c.y - 1));
        EXPECT_EQ(ActiveRooms(), 1);
        EXPECT_TRUE(RoomAt(c.start).gameObject().activeSelf());
        const glm::vec3 pivot = RoomAt(c.start).roomPivot->transform().position();
        EXPECT_EQ(player_->transform().position(), pivot);
    }
}

TEST_F(HouseTest, ThreeByThreeStartsInRoomFourAtOffsetOffset) {
    Level level = GridLevel(3, 3);
    Build(&level);
    EXPECT_EQ(RoomAt(4).gameObject().transform().position(), glm::vec3(kOffset, kOffset, 0.0f));
    EXPECT_EQ(map_->LastRoom(), &RoomAt(8));
}

// A single column takes its height from the number of templates and ignores gridSize, which is why
// the level asks for 7 x 7 and still gets five rooms. Room k comes from template k, whose mark is
// found as a child of the room. The start is room 0, not the middle one.
TEST_F(HouseTest, SingleColumnUsesEveryTemplateOnceInOrder) {
    std::vector<platform::TemplateRef> rooms;
    for (int t = 0; t < 5; ++t) {
        RoomOptions options;
        options.mark = "template" + std::to_string(t);
        rooms.push_back(MakeRoomTemplate("rooms/T" + std::to_string(t), options));
    }
    Level level = GridLevel(7, 7, rooms);
    level.generateSingly = true;
    level.setpices = {pieceTemplate_, pieceTemplate_};
    Build(&level);
    ASSERT_EQ(map_->roomsObjects.size(), 5u);
    EXPECT_EQ(map_->gridSize, glm::ivec2(1, 5));
    EXPECT_EQ(map_->centerRoomIndex, 0);
    for (int k = 0; k < 5; ++k) {
        const Room& room = RoomAt(k);
        EXPECT_NE(room.gameObject().FindChild("template" + std::to_string(k)), nullptr) << k;
        EXPECT_EQ(room.gameObject().transform().localPosition, glm::vec3(0.0f, kOffset * k, 0.0f));
        EXPECT_TRUE(room.blockLeft && room.blockRight) << k;
    }
    EXPECT_EQ(map_->mapCells.size(), 5u);
    EXPECT_EQ(grid_->gameObject().childCount(), 5u);
    // One column of five rows: the platform's layout counts columns.
    EXPECT_EQ(grid_->constraintCount, 1);
}

// The start room loses its floorfill marker and gains the escape object as a child, placed
// relative to the room. The build makes one portal, and GoToStart adds another while the first is
// still there.
TEST_F(HouseTest, EscapeObjectTakesTheFloorfillPlaceAndTheArrivalPortalAppears) {
    Level level = GridLevel(3, 3);
    Build(&level);
    platform::GameObject& start = RoomAt(4).gameObject();
    EXPECT_EQ(start.FindChild("floorfill"), nullptr);
    ASSERT_TRUE(map_->dimensionEscaper);
    EXPECT_EQ(map_->dimensionEscaper->parent(), &start);
    EXPECT_EQ(map_->dimensionEscaper->transform().localPosition, glm::vec3(-3, 1, 0));
    EXPECT_EQ(RootsNamed("Portal"), 1);
    map_->GoToStart();
    EXPECT_EQ(RootsNamed("Portal"), 2);
}

// One set piece goes to the start room and the others to rooms of their own, which specialRooms
// then lists. With a single piece that list stays empty, and the other eight of the nine rooms
// count as empty.
TEST_F(HouseTest, SetPiecesGoToTheStartRoomThenToDistinctOtherRooms) {
    {
        Level level = GridLevel(3, 3);
        Build(&level);
        EXPECT_NE(RoomAt(4).gameObject().FindChild("Piece"), nullptr);
        EXPECT_EQ(RoomAt(4).gameObject().FindChild("Piece")->transform().localPosition, glm::vec3(1, 2, 0));
        EXPECT_TRUE(map_->specialRooms.empty());
        EXPECT_EQ(map_->emptyRooms.size(), 8u);
        map_->ShowSpecialRoom(); // nothing to show
        for (platform::GameObject* cell : map_->mapCells) EXPECT_EQ(cell->transform().localRotation, 0.0f);
    }
    NewScene();
    Level level = GridLevel(3, 3);
    level.setpices = {pieceTemplate_, pieceTemplate_, pieceTemplate_};
    map_ = nullptr;
    Build(&level);
    // The set holds each room index once, so three entries for three pieces mean that no two share
    // a room. Which rooms the other two pieces take is left open.
    std::set<int> withPiece;
    for (int k = 0; k < 9; ++k) {
        if (RoomAt(k).gameObject().FindChild("Piece")) withPiece.insert(k);
    }
    ASSERT_EQ(withPiece.size(), 3u);
    EXPECT_TRUE(withPiece.count(4));
    ASSERT_EQ(map_->specialRooms.size(), 2u);
    // Each call takes one room out of specialRooms and turns its map cell by 180 degrees, so two
    // calls empty the list.
    map_->ShowSpecialRoom();
    map_->ShowSpecialRoom();
    EXPECT_TRUE(map_->specialRooms.empty());
    int marked = 0;
    for (int k : withPiece) {
        if (k == 4) continue;
        platform::GameObject* cell = map_->mapCells[static_cast<std::size_t>(k)];
        marked += cell->transform().localRotation == 180.0f;
    }
    EXPECT_EQ(marked, 2);
    map_->ShowSpecialRoom(); // every special room is shown already
}

// Cells are 40 x 40 in houses of 9 and 30 rooms, while 36 rooms give 100 x 100, or 80 x 80 on
// mobile. The 5 x 6 case shows that the change comes somewhere above 30 rooms.
TEST_F(HouseTest, MapCellsAreNamedByRoomAndShrinkInBigHouses) {
    struct Case {
        int x, y;
        bool mobile;
        glm::vec2 cell;
    };
    for (const Case c : {Case{3, 3, false, {40, 40}}, Case{6, 6, false, {100, 100}}, Case{6, 6, true, {80, 80}},
                         Case{5, 6, false, {40, 40}}}) {
        SCOPED_TRACE(std::to_string(c.x * c.y) + (c.mobile ? " mobile" : ""));
        platform::Application::SetMobileOverride(c.mobile);
        NewScene();
        Level level = GridLevel(c.x, c.y);
        Build(&level);
        ASSERT_EQ(map_->mapCells.size(), static_cast<std::size_t>(c.x * c.y));
        for (std::size_t k = 0; k < map_->mapCells.size(); ++k) EXPECT_EQ(map_->mapCells[k]->name(), std::to_string(k));
        EXPECT_EQ(grid_->cellSize, c.cell);
    }
    // The override is a static setting that would otherwise carry over into later tests.
    platform::Application::SetMobileOverride(false);
}

TEST_F(HouseTest, PlayerIconMarksVisitedCells) {
    Level level = GridLevel(3, 3);
    Build(&level);
    platform::GameObject* start = map_->mapCells[4];
    EXPECT_EQ(start->GetComponent<platform::Image>()->color, Map::kVisitedCell);
    EXPECT_EQ(start->child(0).GetComponent<platform::Image>()->color, Map::kVisitedCell);
    EXPECT_EQ(map_->pIcon->parent(), start);
    EXPECT_TRUE(map_->pIcon->activeSelf());
    EXPECT_NE(map_->mapCells[7]->GetComponent<platform::Image>()->color, Map::kVisitedCell);
    Enter(7);
    map_->UpdatePlayerIcon();
    EXPECT_EQ(map_->mapCells[7]->GetComponent<platform::Image>()->color, Map::kVisitedCell);
    EXPECT_EQ(map_->pIcon->parent(), map_->mapCells[7]);
    // The alpha is 180 / 255, compared as a float because the fraction has no exact binary form.
    EXPECT_FLOAT_EQ(Map::kVisitedCell.a, 0.7058824f);
}

TEST_F(HouseTest, TitleAndObjectivesComeFromTheLevel) {
    Level level = GridLevel(2, 2);
    level.Name = "Old House";
    level.objectives = {"Find the ladder", "Leave"};
    Build(&level);
    EXPECT_EQ(map_->title->text, "Old House");
    platform::GameObject* objectives = engine_.activeScene().Find("Hud/Objectives");
    ASSERT_EQ(objectives->childCount(), 2u);
    EXPECT_EQ(objectives->child(1).GetComponent<platform::Text>()->text, "Leave");
}

TEST_F(HouseTest, LightingFollowsTheRollTheStartRoomAndIndividualRooms) {
    RoomOptions lit;
    lit.individual = true;
    lit.mark = "always";
    // These scales leave nothing to chance: 0 and 1 keep an ordinary room dark and 101 lights it,
    // so the expected value needs no scripted roll.
    for (int scale : {0, 1, 101}) {
        SCOPED_TRACE(scale);
        NewScene();
        Level level = GridLevel(3, 1, {MakeRoomTemplate("rooms/Plain"), MakeRoomTemplate("rooms/Lit", lit)});
        level.lightScale = scale;
        Build(&level);
        EXPECT_TRUE(map_->IsLight()); // the start room
        EXPECT_TRUE(RoomAt(1).roomLight->activeSelf());
        for (int k : {0, 2}) {
            EXPECT_FALSE(RoomAt(k).startedUp()) << "a room rolls its light on its first entry";
            Enter(k);
            // Read from the built room, so the test need not know which of the two templates each
            // room got.
            const bool individual = RoomAt(k).individual;
            EXPECT_EQ(map_->IsLight(), individual || scale == 101) << k;
            EXPECT_EQ(RoomAt(k).roomLight->activeSelf(), RoomAt(k).hasRoomLight);
        }
    }
}

// While CanManipulateDoors is off, EnableDoors(true) changes nothing and shut doors stay shut.
// Room 4 has a neighbour on each side of the 3 x 3 grid, so its up door is not blocked by an edge.
TEST_F(HouseTest, EnableDoorsRespectsCanManipulateDoors) {
    Level level = GridLevel(3, 3);
    Build(&level);
    map_->EnableDoors(false);
    EXPECT_FALSE(DoorOf(4, "up")->activeSelf());
    map_->CanManipulateDoors = false;
    map_->EnableDoors(true);
    EXPECT_FALSE(DoorOf(4, "up")->activeSelf());
    map_->CanManipulateDoors = true;
    map_->EnableDoors(true);
    EXPECT_TRUE(DoorOf(4, "up")->activeSelf());
}

TEST_F(HouseTest, VoiceLinePlaysOnTheFirstEntryOnly) {
    RoomOptions voiced;
    voiced.dub = platform::AudioClip::FromPcm("dub", 1000, 1, std::vector<std::int16_t>(500, 0)); // 0.5 s
    voiced.mark = "voiced";
    Level level = GridLevel(2, 1, {MakeRoomTemplate("rooms/Start"), MakeRoomTemplate("rooms/Voiced", voiced)});
    level.generateSingly = true; // room 1 is the voiced template
    Build(&level);
    Room& room = RoomAt(1);
    ASSERT_TRUE(room.dub);
    Enter(1);
    EXPECT_TRUE(room.firstTime);
    // The doors are still open on entry and shut by the one-second mark, when the line plays. Room
    // 1 is the top of a two-room column, so the down door is its way out.
    EXPECT_TRUE(DoorOf(1, "down")->activeSelf());
    Frames(50); // 1 s
    EXPECT_FALSE(DoorOf(1, "down")->activeSelf());
    Frames(30); // the line's 0.5 s
    EXPECT_TRUE(DoorOf(1, "down")->activeSelf());
    Enter(0);
    Enter(1);
    // 60 frames are 1.2 s. If the line played again, the doors would shut by 1 s and reopen only
    // after its 0.5 s, so an open door at this moment shows that it did not.
    Frames(60);
    EXPECT_TRUE(DoorOf(1, "down")->activeSelf());
}

TEST_F(HouseTest, LeavingARoomDuringItsVoiceLineLeavesItsDoorsOpen) {
    RoomOptions voiced;
    voiced.dub = platform::AudioClip::FromPcm("dub", 1000, 1, std::vector<std::int16_t>(5000, 0)); // 5 s
    Level level = GridLevel(2, 1, {MakeRoomTemplate("rooms/Start"), MakeRoomTemplate("rooms/Voiced", voiced)});
    level.generateSingly = true;
    Build(&level);
    Enter(1);
    Frames(55); // the line is playing, the doors are shut
    ASSERT_FALSE(DoorOf(1, "down")->activeSelf());
    map_->GoToStart(); // a monster sends the player back mid-line
    Frames(2);
    Enter(1);
    EXPECT_TRUE(DoorOf(1, "down")->activeSelf()) << "the way out is open again";
    // The first visit lasted 1.1 s, so most of the five-second line was still to come. These six
    // seconds outlast it, and a leftover of that visit that shut the doors for good would show
    // here.
    Frames(300);
    EXPECT_TRUE(DoorOf(1, "down")->activeSelf());
}

TEST_F(HouseTest, CutScenesPlayAtTheEscapeObjectOrAtThePlayer) {
    Level level = GridLevel(3, 3);
    Build(&level);
    Enter(8);
    // The player is moved away from the escape object, which stands in room 4, so that the two
    // possible positions differ and a cut scene at the wrong one is noticed.
    player_->transform().SetPosition(glm::vec3(70, 70, 0));
    const glm::vec3 escape = map_->dimensionEscaper->transform().position();
    struct Case {
        EscapeCutscene kind;
        const char* root;
        bool atPlayer;
    };
    for (const Case c : {Case{EscapeCutscene::Ladder, "LadderAnim", false}, Case{EscapeCutscene::Pentagram, "PentagramAnim", false},
                         Case{EscapeCutscene::BackyardPortal, "BackyardAnim", true},
                         Case{static_cast<EscapeCutscene>(7), "PentagramAnim", false}}) {
        // Counted before each call because PentagramAnim comes up twice in the table, and the
        // earlier one may still be among the roots.
        const int before = RootsNamed(c.root);
        cutscener_->Escape(c.kind);
        ASSERT_EQ(RootsNamed(c.root), before + 1) << c.root;
        const platform::GameObject& made = *engine_.activeScene().roots().back();
        EXPECT_EQ(made.transform().position(), c.atPlayer ? player_->transform().position() : escape) << c.root;
    }
}

} // namespace
} // namespace quillmere::testing
