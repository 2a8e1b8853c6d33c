/*
 * Builds a run's house from a level record and keeps rooms, player and small map in step while it
 * is played. Start picks the level and the player, then DoStart checks and copies the level,
 * instantiates the rooms, places the escape object, set pieces and player, and makes the map
 * cells. The room index k ties it together: roomsObjects, mapCells and the player's currentRoom
 * share it. Later calls read currentRoom, so it must be changed before UpdateRoomsState or
 * UpdatePlayerIcon is called. A failed load or room step ends the build and leaves built_ false.
 */
#include "world/Map.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "world/AdditionalDataManager.h"
#include "world/Cutscener.h"
#include "world/LevelRules.h"
#include "world/MapManager.h"
#include "world/Randomizer.h"
#include "world/Room.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace quillmere {

namespace {

// More than this many children in the grid bring the small cell size: 30 keep the configured size,
// 31 do not.
constexpr std::size_t kManyCells = 30;
constexpr glm::vec2 kSmallCell{100.0f, 100.0f};
constexpr float kMobileShrink = 20.0f;

platform::Engine& Engine() { return platform::Engine::Current(); }

/// Instantiates under parent at a local position (Awake already sees the place).
platform::GameObject& InstantiateAt(const platform::Prototype& prototype, platform::GameObject& parent, const glm::vec3& local) {
    const glm::vec2 world = parent.transform().TransformPoint(glm::vec2(local));
    platform::GameObject& made = Engine().Instantiate(prototype, &parent, glm::vec3(world, local.z));
    made.transform().localPosition = local;
    made.transform().localRotation = 0.0f;
    return made;
}

void SetLabel(platform::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
} // namespace

Map* Map::Instance() { return Single::Get(); }

const Level* Map::LevelInPlay() {
    if (Map* live = Single::Get(); live && live->currentLevel) return live->currentLevel;
    MapManager* manager = MapManager::Instance();
    return manager ? manager->GetLevel() : nullptr;
}

void Map::Describe(platform::FieldSet<Map>& f) {
    f.Add("defalutLvl", &Map::defalutLvl).Add("checksGrid", &Map::checksGrid).Add("checkPrefab", &Map::checkPrefab);
    f.Add("objectivesContainer", &Map::objectivesContainer);
    f.Add("objectivesContainerWorld", &Map::objectivesContainerWorld);
    f.Add("objectivePrefab", &Map::objectivePrefab).Add("pIcon", &Map::pIcon);
    f.Add("title", &Map::title).Add("footer", &Map::footer).Add("thereisitSprite", &Map::thereisitSprite);
    f.Add("CanManipulateDoors", &Map::CanManipulateDoors);
}

void Map::Awake() { Single::Claim(*this); }

void Map::Start() {
    if (MapManager* manager = MapManager::Instance()) currentLevel = manager->GetLevel();
    if (!player_) SetPlayer(Player::Instance());
    DoStart();
}

void Map::SetPlayer(Player* p) { player_ = p ? p->handle<Player>() : platform::Handle<Player>(); }

Player* Map::player() const { return player_.get(); }

void Map::DoStart() {
    if (built_) return;
    if (!LoadLevel()) return;
    if (!GenerateRooms()) return;
    built_ = true;
    SetUpStartRoom();
    // RandomRoom draws from this list, so it must be filled before the set pieces are placed; the
    // start room is left out because it gets the first set piece directly.
    emptyRooms = roomsObjects;
    emptyRooms.erase(std::remove(emptyRooms.begin(), emptyRooms.end(), centerRoom), emptyRooms.end());
    PlaceSetPieces();
    GoToStart();
    BuildMapCells();
    // Hidden first: UpdatePlayerIcon shows it again only when the player's room has a cell.
    if (pIcon) pIcon->SetActive(false);
    UpdatePlayerIcon();
    specialRooms.clear();
    // A set, not a search of the list per room: a large house has thousands.
    const std::unordered_set<const Room*> empty(emptyRooms.begin(), emptyRooms.end());
    // What RandomRoom took out of emptyRooms is special. With 9 rooms and 3 set pieces, the first
    // goes to the start room, two rooms are drawn, and 6 stay empty.
    for (Room* room : roomsObjects) {
        if (room == centerRoom) continue;
        if (!empty.count(room)) specialRooms.push_back(room);
    }
    // Needed even after GoToStart, which returns early without a player; CurrentRoom is then null
    // and every room is switched off.
    UpdateRoomsState();
}

bool Map::LoadLevel() {
    if (!currentLevel) currentLevel = defalutLvl.get();
    if (!currentLevel) {
        platform::Log::Error("The house has no level to build: none was chosen and no default level is set");
        return false;
    }
    // refusal_ keeps the chosen level's problems; the default level is checked separately below,
    // so its result does not overwrite them.
    refusal_ = LevelProblems(*currentLevel, LevelFile(*currentLevel));
    if (!refusal_.empty()) {
        for (const std::string& problem : refusal_) platform::Log::Error("Level refused: " + problem);
        const Level* fallback = defalutLvl.get();
        if (!fallback || fallback == currentLevel || !LevelProblems(*fallback, LevelFile(*fallback)).empty()) {
            platform::Log::Error("The house is not built");
            // Cleared so that LevelInPlay turns to MapManager and the ambient index and door sound
            // take their defaults, 0 and true.
            currentLevel = nullptr;
            return false;
        }
        platform::Log::Warning("Building the default level instead");
        currentLevel = fallback;
    }
    const Level& level = *currentLevel;

    if (AudioManager* audio = AudioManager::Instance()) audio->SetTrack(level.ambientIndex);

    if (const platform::Prototype* line = objectivePrefab.get()) {
        for (platform::GameObject* container : {objectivesContainer.get(), objectivesContainerWorld.get()}) {
            if (!container) continue;
            for (const std::string& objective : level.objectives) {
                platform::GameObject& made = Engine().Instantiate(*line, container);
                SetLabel(made.GetComponent<platform::Text>(), objective);
            }
        }
    }

    if (AdditionalDataManager* data = AdditionalDataManager::Instance()) data->SetList(level.additionalData);

    // Copied into the house because GenerateRooms overwrites gridSize in single-column mode; the
    // level record is const and stays as authored.
    setpices = level.setpices;
    roomPrefabs = level.roomPrefabs;
    offset = level.offset;
    gridSize = level.gridSize;
    lightScale = level.lightScale;
    generateSingly = level.generateSingly;
    startInCorner = level.startInCorner;
    escapeObject = level.escapeObjectPrefab;

    SetLabel(title.get(), level.Name);
    SetLabel(footer.get(), level.Footer);
    return true;
}

bool Map::GenerateRooms() {
    const int templates = static_cast<int>(roomPrefabs.size());
    // One column with a row per template, so k walks the templates in order and each is used once.
    if (generateSingly) {
        gridSize = {1, templates};
        centerRoomIndex = 0;
    } else {
        // Integer division gives the middle room: 3 by 3 gives (9 - 1) / 2 = 4, column 1, row 1.
        // An even count rounds down: 2 by 2 gives 3 / 2 = 1, column 0, row 1.
        centerRoomIndex = startInCorner ? 0 : (gridSize.x * gridSize.y - 1) / 2;
    }
    const int x = gridSize.x;
    const int y = gridSize.y;
    platform::GameObject& house = gameObject();
    roomsObjects.clear();
    roomsObjects.reserve(static_cast<std::size_t>(x * y));

    int k = 0;
    for (int i = 0; i < x; ++i) {
        for (int j = 0; j < y; ++j) {
            const int r = generateSingly ? k : platform::Random::Range(0, templates);
            // The start room takes template 0 whatever was drawn; other rooms may draw template 0
            // as well.
            const platform::TemplateRef& chosen = roomPrefabs[static_cast<std::size_t>(k == centerRoomIndex ? 0 : r)];
            const platform::Prototype* prototype = chosen.get();
            if (!prototype) {
                platform::Log::Error("Room template \"" + chosen.name + "\" cannot be used; the house is not built");
                return false;
            }
            // Columns run along x and rows along y, offset apart: with 4 rows, room 5 is column 1,
            // row 1 and lies at (offset, offset).
            platform::GameObject& made = InstantiateAt(
                *prototype, house, glm::vec3(offset * static_cast<float>(i), offset * static_cast<float>(j), 0.0f));
            made.SetName(std::to_string(k));
            Room* room = made.GetComponent<Room>();
            if (!room) {
                platform::Log::Error("Room template \"" + chosen.name + "\" has no Room; the house is not built");
                return false;
            }
            room->mapHeight = y;
            // Outer walls. With 3 columns of 4 rows, rooms 0 to 3 are the left column and rooms 8
            // to 11 (from 12 - 4) the right; top and bottom rows are told by j.
            if (k < y) room->blockLeft = true;
            if (k >= x * y - y) room->blockRight = true;
            if (j == y - 1) room->blockUp = true;
            if (j == 0) room->blockDown = true;
            roomsObjects.push_back(room);
            ++k;
        }
    }
    // An empty grid, such as single-column mode without templates, counts as failure, so
    // SetUpStartRoom can index roomsObjects.
    return !roomsObjects.empty();
}

void Map::SetUpStartRoom() {
    centerRoom = roomsObjects[static_cast<std::size_t>(centerRoomIndex)];
    platform::GameObject& start = centerRoom->gameObject();
    glm::vec3 spot(0.0f);
    // A child of this name marks where the escape object goes; without one it lands at the room's
    // origin.
    if (platform::GameObject* floorfill = start.FindChild("floorfill")) {
        spot = floorfill->transform().localPosition;
        // Renamed as well as destroyed: destruction waits for the end of the
        // frame, and nothing must find the marker again meanwhile.
        floorfill->SetName("floorfill (used)");
        Engine().Destroy(*floorfill);
    }
    if (const platform::Prototype* prototype = escapeObject.get()) {
        dimensionEscaper.Set(&InstantiateAt(*prototype, start, spot));
    }
}

void Map::PlaceSetPieces() {
    for (std::size_t n = 0; n < setpices.size(); ++n) {
        // The first set piece belongs to the start room; each later one takes a room of its own.
        // Once emptyRooms runs out, RandomRoom gives null and the remaining pieces are skipped.
        Room* room = n == 0 ? centerRoom : RandomRoom();
        const platform::Prototype* prototype = setpices[n].get();
        if (!room || !prototype) continue;
        glm::vec3 at = room->roomPivot ? room->roomPivot->transform().localPosition : glm::vec3(0.0f);
        InstantiateAt(*prototype, room->gameObject(), at);
    }
}

Room* Map::RandomRoom() {
    Room* room = Randomizer::GetRandomElement(emptyRooms);
    emptyRooms.erase(std::remove(emptyRooms.begin(), emptyRooms.end(), room), emptyRooms.end());
    return room;
}

void Map::BuildMapCells() {
    mapCells.clear();
    platform::GridLayout* grid = checksGrid.get();
    const platform::Prototype* cell = checkPrefab.get();
    // mapCells stays empty then, so CellOf gives null and the marker and reveal steps do nothing
    // to the map.
    if (!grid || !cell) return;
    const int x = gridSize.x;
    const int y = gridSize.y;
    // The grid holds y rows; the platform's layout counts columns and fills
    // row by row from the top, so the cells are made top row first (room
    // index still in each cell's name) and the map reads like the house:
    // up is up, the next column is to the right.
    // Each cell goes straight to its room's place in mapCells.
    grid->constraintCount = x;
    mapCells.assign(static_cast<std::size_t>(x * y), nullptr);
    // With 3 columns and 2 rows the cells are made in the order 1, 3, 5, 0, 2, 4, which is why
    // mapCells is sized beforehand and filled by index.
    for (int j = y - 1; j >= 0; --j) {
        for (int i = 0; i < x; ++i) {
            platform::GameObject& made = Engine().Instantiate(*cell, &grid->gameObject());
            made.SetName(std::to_string(i * y + j));
            mapCells[static_cast<std::size_t>(i * y + j)] = &made;
        }
    }
    platform::GameObject& gridObject = grid->gameObject();
    if (gridObject.childCount() > kManyCells) grid->cellSize = kSmallCell;
    // Applied after the size is chosen, so a small cell ends at 80 by 80 on mobile.
    if (platform::Application::isMobile()) grid->cellSize -= glm::vec2(kMobileShrink, kMobileShrink);
}

platform::GameObject* Map::CellOf(std::int32_t room) const {
    if (room < 0 || static_cast<std::size_t>(room) >= mapCells.size()) return nullptr;
    return mapCells[static_cast<std::size_t>(room)];
}

Room* Map::CurrentRoom() const {
    const Player* p = player();
    if (!p || p->currentRoom < 0 || static_cast<std::size_t>(p->currentRoom) >= roomsObjects.size()) return nullptr;
    return roomsObjects[static_cast<std::size_t>(p->currentRoom)];
}

Room* Map::LastRoom() const { return roomsObjects.empty() ? nullptr : roomsObjects.back(); }

std::int32_t Map::CurrentAmbientIndex() const { return currentLevel ? currentLevel->ambientIndex : 0; }

bool Map::DoorsDoSound() const { return currentLevel ? currentLevel->doorsDoSound : true; }

bool Map::IsLight() const {
    const Room* room = CurrentRoom();
    return room && room->hasRoomLight;
}

void Map::EnableDoors(bool value) {
    if (!CanManipulateDoors) return;
    if (Room* room = CurrentRoom()) room->SetDoorsOpen(value);
}

void Map::UpdateRoomsState() {
    Room* current = CurrentRoom();
    for (Room* room : roomsObjects) room->gameObject().SetActive(room == current);
    // Called after the loop, so the entered room is active and the others are off by then.
    if (current) current->OnEnterRoom();
}

void Map::UpdatePlayerIcon() {
    const Player* p = player();
    platform::GameObject* cell = p ? CellOf(p->currentRoom) : nullptr;
    if (!cell) return;
    if (auto* image = cell->GetComponent<platform::Image>()) image->color = kVisitedCell;
    if (cell->childCount() > 0) {
        if (auto* inner = cell->child(0).GetComponent<platform::Image>()) inner->color = kVisitedCell;
    }
    if (platform::GameObject* icon = pIcon.get()) {
        icon->SetParent(cell, false);
        icon->transform().localPosition = glm::vec3(0.0f);
        // Both anchors at the cell's middle with no offset keep the marker centred whatever size
        // the cell has.
        if (auto* rect = icon->GetComponent<platform::UiRect>()) {
            rect->anchorMin = rect->anchorMax = glm::vec2(0.5f, 0.5f);
            rect->anchoredPosition = glm::vec2(0.0f);
        }
        icon->SetActive(true);
    }
}

void Map::GoToStart() {
    Player* p = player();
    if (!p || !centerRoom) return;
    p->currentRoom = centerRoomIndex;
    if (centerRoom->roomPivot) p->transform().SetPosition(centerRoom->roomPivot->transform().position());
    UpdateRoomsState();
    if (Cutscener* cutscener = Cutscener::Instance()) cutscener->CreatePortal();
}

void Map::ShowSpecialRoom() {
    if (specialRooms.empty()) return;
    Room* room = Randomizer::GetRandomElement(specialRooms);
    if (platform::GameObject* cell = CellOf(room->Index())) {
        // The quaternion (0, 0, 45, 0) normalised: half a turn about the view axis.
        cell->transform().localRotation = 180.0f;
        if (auto* image = cell->GetComponent<platform::Image>()) image->SetSprite(thereisitSprite.asset);
    }
    // Dropped even when it has no cell, so a later call picks among the remaining rooms.
    specialRooms.erase(std::remove(specialRooms.begin(), specialRooms.end(), room), specialRooms.end());
}

} // namespace quillmere
