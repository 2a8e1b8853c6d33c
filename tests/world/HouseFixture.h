/*
 * Builds a complete house in code, so that tests of doors, rooms and maps need no data files. The
 * constructor fills a library with templates, GridLevel makes a level from them, and Build sets up
 * the manager, player, HUD and house and then runs two frames in which the house builds itself.
 * After that a test reaches the house through RoomAt, DoorOf and the member pointers. The level is
 * passed by address and must live as long as the house uses it.
 */
#pragma once

#include "../platform/EngineFixture.h"

#include "content/Level.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Prototype.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiRect.h"
#include "player/Player.h"
#include "world/Cutscener.h"
#include "world/Door.h"
#include "world/HouseComponents.h"
#include "world/Map.h"
#include "world/MapManager.h"
#include "world/Room.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::testing {

/// How a test room template differs from the plain one.
struct RoomOptions {
    std::string mark = "A";        ///< name of a child that tells the template apart
    bool floorfill = true;
    bool individual = false;
    // The position in this list places the door: first at the top, then bottom, left and right. A
    // misspelt second name still gives a door at the bottom.
    std::vector<std::string> doorNames{"up", "down", "left", "right"};
    std::shared_ptr<const platform::AudioClip> dub;
};

/// Room templates, levels and a run scene built in code: a house object with
/// its Map, a HUD grid, a player and a MapManager holding the chosen level.
class HouseTest : public EngineTest {
protected:
    static constexpr float kOffset = 30.0f;

    // No records are loaded from this folder; what the library holds is added by the code below.
    // The component types are registered before the first template is made.
    HouseTest() : library_((std::filesystem::temp_directory_path() / "qm-house-none").string()) {
        platform::RegisterPhysicsComponents();
        platform::RegisterRenderComponents();
        platform::RegisterUiComponents();
        RegisterHouseComponents();
        platform::ContentLibrary::SetInstance(&library_);
        cellTemplate_ = MakeCellTemplate();
        lineTemplate_ = MakeLineTemplate();
        pieceTemplate_ = MakeEmptyTemplate("setpieces/Piece", "Piece");
        escapeTemplate_ = MakeEmptyTemplate("escapes/Ladder", "Ladder");
        portalTemplate_ = MakeEmptyTemplate("escapes/Portal", "Portal");
        ladderAnim_ = MakeEmptyTemplate("escapes/LadderAnim", "LadderAnim");
        pentagramAnim_ = MakeEmptyTemplate("escapes/PentagramAnim", "PentagramAnim");
        backyardAnim_ = MakeEmptyTemplate("escapes/BackyardAnim", "BackyardAnim");
    }
    ~HouseTest() override {
        // The manager outlives scenes, while levels are usually locals of a test that have gone by
        // now, so its pointer is cleared.
        if (MapManager* manager = MapManager::Instance()) manager->choosedLvl = nullptr;
        engine_.FlushDestroyed();
        // The library is a member and dies right after this, so the shared pointer to it is taken
        // back first.
        platform::ContentLibrary::SetInstance(nullptr);
    }


    /// A room template: doors (trigger boxes at the sides), the four entry
    /// markers, a pivot at (1, 2), a light, a "floorfill" marker at (-3, 1).
    platform::TemplateRef MakeRoomTemplate(const std::string& name, const RoomOptions& options = {}) {
        auto root = std::make_unique<platform::GameObject>(name);
        Room& room = root->AddComponent<Room>();
        room.individual = options.individual;
        if (options.dub) {
            room.dub.name = "dub";
            room.dub.asset = options.dub;
        }
        auto child = [&root](const std::string& childName, glm::vec3 at) -> platform::GameObject& {
            auto made = std::make_unique<platform::GameObject>(childName);
            made->transform().localPosition = at;
            // The reference is taken before the child is handed to the root. It stays good because
            // the object itself does not move, only its ownership.
            platform::GameObject& ref = *made;
            root->AdoptDetachedChild(std::move(made));
            return ref;
        };
        const glm::vec3 doorAt[] = {{0, 5, 0}, {0, -5, 0}, {-8, 0, 0}, {8, 0, 0}};
        for (std::size_t i = 0; i < options.doorNames.size(); ++i) {
            // A fifth name would start again at the top position.
            platform::GameObject& door = child(options.doorNames[i], doorAt[i % 4]);
            auto& box = door.AddComponent<platform::BoxCollider2D>();
            box.isTrigger = true;
            box.size = {1.5f, 1.5f};
            door.AddComponent<Door>();
            room.doors.emplace_back(&door);
        }
        child(options.mark, {0, 0, 0});
        // The markers stand clear of the doors. The left door's box reaches from -8 to -7.25, and
        // the player, 0.5 wide, covers -6.25 to -5.75 at "spawn-left". Markers inside the trigger
        // would send an arriving player straight back.
        child("spawn-up", {0, 3, 0});
        child("spawn-down", {0, -3, 0});
        child("spawn-left", {-6, 0, 0});
        child("spawn-right", {6, 0, 0});
        room.roomPivot.Set(&child("pivot", {1, 2, 0}));
        platform::GameObject& light = child("RoomLight", {0, 0, 0});
        // The light starts switched off, so a test that finds it on knows that the house did it.
        light.SetActive(false);
        room.roomLight.Set(&light);
        if (options.floorfill) child("floorfill", {-3, 1, 0});
        // The tree goes in complete, and from here the library owns it.
        return Ref(library_.AddTemplate(name, std::move(root)));
    }

    platform::TemplateRef MakeEmptyTemplate(const std::string& name, const std::string& rootName) {
        return Ref(library_.AddTemplate(name, std::make_unique<platform::GameObject>(rootName)));
    }

    static platform::TemplateRef Ref(const platform::Prototype& prototype) {
        platform::TemplateRef ref;
        // The reference holds a plain pointer to the prototype, so it is good only while the
        // library keeps that template.
        ref.name = prototype.name();
        ref.prototype = &prototype;
        return ref;
    }

    /// A level of x by y rooms of one template, one set piece and a ladder.
    Level GridLevel(int x, int y, std::vector<platform::TemplateRef> rooms = {}) {
        Level level;
        level.Name = "House";
        level.Footer = "footer";
        level.offset = kOffset;
        level.gridSize = {x, y};
        if (rooms.empty()) {
            // The plain room is made on first use and then reused, so repeated calls do not add
            // "rooms/A" to the library again.
            if (!plainRoom_) plainRoom_ = MakeRoomTemplate("rooms/A");
            rooms = {plainRoom_};
        }
        level.roomPrefabs = rooms;
        level.setpices = {pieceTemplate_};
        level.escapeObjectPrefab = escapeTemplate_;
        return level;
    }

    /// The run scene's pieces, then two frames: the house builds when it starts.
    void Build(const Level* level, const Level* defaultLevel = nullptr) {
        // The MapManager outlives scenes, as in the game.
        manager_ = MapManager::Instance();
        // A manager left from an earlier scene is used again, so its level and mode flag are both
        // set anew; an old mode could otherwise choose the level.
        if (!manager_) manager_ = &Create("MapManager").AddComponent<MapManager>();
        manager_->choosedLvl = level;
        manager_->isMode = false;

        platform::GameObject& playerObject = Create("Player");
        playerObject.SetTag("Player");
        auto& body = playerObject.AddComponent<platform::Rigidbody2D>();
        // A body and a box are what let the physics step find the player inside a door's trigger.
        body.bodyType = platform::RigidbodyType2D::Dynamic;
        playerObject.AddComponent<platform::BoxCollider2D>().size = {0.5f, 0.5f};
        player_ = &playerObject.AddComponent<Player>();

        platform::GameObject& cutscenerObject = Create("Cutscener");
        cutscener_ = &cutscenerObject.AddComponent<Cutscener>();
        // These are empty objects with names of their own, so a test can tell which ending or
        // portal was played by counting roots with that name.
        cutscener_->portalPrefab = portalTemplate_;
        cutscener_->ladderAnim1 = ladderAnim_;
        cutscener_->pentagAnim1 = pentagramAnim_;
        cutscener_->backyardPortalAnim1 = backyardAnim_;

        platform::GameObject& hud = Create("Hud");
        hud.AddComponent<platform::Canvas>();
        platform::GameObject& gridObject = Create("Grid", &hud);
        gridObject.AddComponent<platform::UiRect>().sizeDelta = {400, 400};
        grid_ = &gridObject.AddComponent<platform::GridLayout>();
        grid_->cellSize = {40, 40};
        platform::GameObject& icon = Create("Icon", &hud);
        icon.AddComponent<platform::UiRect>();
        icon.AddComponent<platform::Image>();
        platform::GameObject& objectives = Create("Objectives", &hud);
        platform::GameObject& title = Create("Title", &hud);
        title.AddComponent<platform::UiRect>();

        houseObject_ = &Create("House");
        map_ = &houseObject_->AddComponent<Map>();
        // Map reads these fields when it starts, in the frames at the end, so they can be filled
        // in after the component is added.
        map_->checksGrid.Set(grid_);
        map_->checkPrefab = cellTemplate_;
        map_->objectivePrefab = lineTemplate_;
        map_->objectivesContainer.Set(&objectives);
        map_->pIcon.Set(&icon);
        map_->title.Set(&title.AddComponent<platform::Text>());
        // The default is what the house builds when the manager holds no choice, so a test of that
        // case passes null as the level.
        if (defaultLevel) {
            map_->defalutLvl.id = "default";
            map_->defalutLvl.record = defaultLevel;
        }
        Frames(2);
    }

    // Build must have run. An index outside the house throws instead of reading past the list, and
    // a negative one does too, since the cast turns it into a huge number.
    Room& RoomAt(int k) const { return *map_->roomsObjects.at(static_cast<std::size_t>(k)); }
    /// Makes room k the current one, as a door passage would, and lets it start.
    /// Builds again in a fresh run scene (what a new run does).
    void NewScene() {
        // The pointers that Build stored belong to the old scene; call Build again before using
        // them.
        engine_.CreateEmptyScene(1, "run");
        scene_ = &engine_.activeScene();
    }
    void Enter(int k) {
        // The number is set first because the update works from it. One frame later the room has
        // started and its doors know their neighbours. The player object itself is not moved.
        player_->currentRoom = k;
        map_->UpdateRoomsState();
        Frames(1);
    }
    int ActiveRooms() const {
        int n = 0;
        for (const Room* room : map_->roomsObjects) n += room->gameObject().activeSelf();
        return n;
    }
    platform::GameObject* DoorOf(int k, const std::string& side) const { return RoomAt(k).gameObject().FindChild(side); }
    bool DoorAlive(int k, const std::string& side) const {
        platform::GameObject* door = DoorOf(k, side);
        // A door counts as gone both when it is queued for removal and when it can no longer be
        // found, so the answer is the same before and after a flush.
        return door && !door->destroyed();
    }
    int RootsNamed(const std::string& name) {
        int n = 0;
        // Only top-level objects are looked at; a child of the same name does not count.
        for (const auto& root : engine_.activeScene().roots()) n += root->name() == name && !root->destroyed();
        return n;
    }

    // This owns the templates that the references below point into. `plainRoom_` stays empty until
    // GridLevel first needs it.
    platform::ContentLibrary library_;
    platform::TemplateRef cellTemplate_, lineTemplate_, pieceTemplate_, escapeTemplate_, portalTemplate_;
    platform::TemplateRef ladderAnim_, pentagramAnim_, backyardAnim_, plainRoom_;
    // Build fills these in, and they are null before it. The scene owns the objects.
    MapManager* manager_ = nullptr;
    Player* player_ = nullptr;
    Cutscener* cutscener_ = nullptr;
    platform::GridLayout* grid_ = nullptr;
    platform::GameObject* houseObject_ = nullptr;
    Map* map_ = nullptr;

private:
    platform::TemplateRef MakeCellTemplate() {
        auto root = std::make_unique<platform::GameObject>("Cell");
        root->AddComponent<platform::UiRect>();
        root->AddComponent<platform::Image>().color = {0.2f, 0.2f, 0.2f, 0.3f};
        auto inner = std::make_unique<platform::GameObject>("Inner");
        inner->AddComponent<platform::UiRect>();
        // The inner image starts fully transparent over a faint outer one of alpha 0.3, so a test
        // can see when the map changes either.
        inner->AddComponent<platform::Image>().color = {0.2f, 0.2f, 0.2f, 0.0f};
        root->AdoptDetachedChild(std::move(inner));
        return Ref(library_.AddTemplate("house/Cell", std::move(root)));
    }
    platform::TemplateRef MakeLineTemplate() {
        auto root = std::make_unique<platform::GameObject>("Line");
        root->AddComponent<platform::UiRect>();
        root->AddComponent<platform::Text>();
        return Ref(library_.AddTemplate("house/Line", std::move(root)));
    }
};

} // namespace quillmere::testing
