#pragma once

#include "content/Level.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

class Player;
class Room;

/// The house of one run. When the run scene starts it takes the level from
/// MapManager, builds the rooms as its own children (room k named "k",
/// k = column * rows + row), puts the escape object and the set pieces into
/// rooms, places the player in the start room and builds the small map in
/// the HUD. From then on only the room the player is in is active.
///
/// A level that breaks the authoring rules is refused with the rule's
/// message; the house then builds the default level instead, or nothing.
class Map final : public platform::Component {
public:
    static Map* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<Map, platform::InstanceLifetime::OneSceneNewest()>;
    /// The level of the house being played: the house's own once it is built,
    /// else MapManager's choice. In a random-level mode every GetLevel draws
    /// again, so whoever asks about the run in play asks here.
    static const Level* LevelInPlay();

    // Configured ------------------------------------------------------------
    /// Played when MapManager hands out no level (and instead of a level that
    /// breaks the authoring rules).
    platform::RecordRef<Level> defalutLvl;
    /// Container of the map cells in the HUD.
    platform::ComponentRef<platform::GridLayout> checksGrid;
    /// One map cell: an image whose first child is another image.
    platform::TemplateRef checkPrefab;
    /// Where the objective lines go: the HUD's list, and optionally a second
    /// list in the world. The shipped house sets only the HUD's, so the
    /// objectives are read once and never slide under other text.
    platform::ObjectRef objectivesContainer;
    platform::ObjectRef objectivesContainerWorld;
    /// One objective line: a text label at its root.
    platform::TemplateRef objectivePrefab;
    /// The player's marker on the map.
    platform::ObjectRef pIcon;
    platform::ComponentRef<platform::Text> title;
    platform::ComponentRef<platform::Text> footer;
    /// Marker image of a revealed special room.
    platform::AssetRef<platform::Sprite> thereisitSprite;

    // Run state (copied from the level where it says so) ---------------------
    const Level* currentLevel = nullptr;
    std::int32_t lightScale = 0;
    /// Columns x and rows y; (1, number of templates) in single-column mode.
    glm::ivec2 gridSize{0, 0};
    float offset = 0.0f;
    bool generateSingly = false;
    bool startInCorner = false;
    std::vector<platform::TemplateRef> roomPrefabs;
    std::vector<platform::TemplateRef> setpices;
    platform::TemplateRef escapeObject;
    /// Room k is roomsObjects[k].
    std::vector<Room*> roomsObjects;
    Room* centerRoom = nullptr;
    std::int32_t centerRoomIndex = 0;
    /// Rooms other than the start room without a set piece.
    std::vector<Room*> emptyRooms;
    /// Rooms other than the start room with a set piece, not yet shown on the map.
    std::vector<Room*> specialRooms;
    /// Map cell k belongs to room k.
    std::vector<platform::GameObject*> mapCells;
    /// The escape object's instance in the start room.
    platform::ObjectRef dimensionEscaper;
    /// When false, EnableDoors does nothing.
    bool CanManipulateDoors = true;

    static void Describe(platform::FieldSet<Map>& f);

    /// Builds the house. Runs once when the scene starts.
    void DoStart();
    /// roomsObjects[player.currentRoom]; null before the house is built or
    /// for an index outside the house.
    Room* CurrentRoom() const;
    Room* CenterRoom() const { return centerRoom; }
    /// The room with the highest index.
    Room* LastRoom() const;
    std::int32_t CurrentAmbientIndex() const;
    bool DoorsDoSound() const;
    /// The current room's light is on.
    bool IsLight() const;
    /// Shows or hides the current room's doors, unless CanManipulateDoors is false.
    void EnableDoors(bool value);
    /// Activates the current room, deactivates every other one, and tells the
    /// current room it was entered.
    void UpdateRoomsState();
    /// Marks the current room's cell as visited and moves the marker onto it.
    void UpdatePlayerIcon();
    /// Puts the player into the start room, with an arrival portal.
    void GoToStart();
    /// Reveals one random special room on the map, each at most once.
    void ShowSpecialRoom();
    /// A random room of emptyRooms, taken out of it; null when it is empty.
    Room* RandomRoom();

    /// Uses this player instead of Player::Instance() (tests, tools).
    void SetPlayer(Player* player);
    /// The problems that made the chosen level be refused (empty when none).
    const std::vector<std::string>& refusal() const { return refusal_; }

    /// Colour of a visited map cell: white at 180/255.
    static constexpr glm::vec4 kVisitedCell{1.0f, 1.0f, 1.0f, 180.0f / 255.0f};

protected:
    void Awake() override;
    void Start() override;

private:
    bool LoadLevel();
    bool GenerateRooms();
    void SetUpStartRoom();
    void PlaceSetPieces();
    void BuildMapCells();
    Player* player() const;
    platform::GameObject* CellOf(std::int32_t room) const;

    platform::Handle<Player> player_;
    std::vector<std::string> refusal_;
    bool built_ = false;
};

} // namespace quillmere
