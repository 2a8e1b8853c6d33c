#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <cstdint>
#include <vector>

namespace quillmere {

/// One cell of the house grid: an instance of a room template with a room
/// light, up to four doors (direct children named up/down/left/right), four
/// entry markers ("spawn-up", "spawn-down", "spawn-left", "spawn-right") and
/// a pivot. The room object is named by its index and is a direct child of
/// the house object.
///
/// The room's own start-up (light roll, neighbour lookup) runs the first time
/// the room is active: for the start room at once, for every other room on
/// the player's first entry.
class Room final : public platform::Component {
public:
    // The side has no neighbour to look up (grid edge, or blocked in the template).
    bool blockUp = false;
    bool blockDown = false;
    bool blockLeft = false;
    bool blockRight = false;
    // Neighbours, resolved at start-up; null where there is none.
    Room* roomUp = nullptr;
    Room* roomDown = nullptr;
    Room* roomLeft = nullptr;
    Room* roomRight = nullptr;
    /// Rows of the grid: the index step between columns. Set by the house.
    std::int32_t mapHeight = 0;
    /// The room light is on.
    bool hasRoomLight = false;
    /// Active exactly when hasRoomLight is true.
    platform::ObjectRef roomLight;
    /// The doors (an entry answers null once its door has removed itself).
    std::vector<platform::ObjectRef> doors;
    /// Where the player stands in the start room, where set pieces go, and the
    /// centre monsters appear around.
    platform::ObjectRef roomPivot;
    /// Always lit: skips the light roll.
    bool individual = false;
    /// Voice line played on the first entry, if any.
    platform::AssetRef<platform::AudioClip> dub;
    /// Set on the first entry; guards the voice line.
    bool firstTime = false;

    static void Describe(platform::FieldSet<Room>& f);

    void SetRoomLight(bool value);
    /// Shows (true) or hides every door that still exists. Acts on the room
    /// directly, whatever the house allows.
    void SetDoorsOpen(bool doorsOpen);
    /// Told by the house each time this room becomes the current room; the
    /// first call starts the voice line.
    void OnEnterRoom();
    /// Waits 1 s, closes the doors, plays the line, reopens the doors when it
    /// ends (real time). Ends at once without a line.
    platform::Sequence DubScript();

    /// The room's index: its object's name read as a decimal number (-1 when
    /// the name is not a number).
    std::int32_t Index() const;
    /// Light roll and neighbour lookup, once. Runs at the room's first Start;
    /// its doors call it first so that they see the neighbours.
    void StartUp();
    bool startedUp() const { return startedUp_; }

protected:
    void Start() override;
    /// Reopens the doors the voice line shut when the room is left before
    /// the line ends.
    void OnDisable() override;

private:
    Room* NeighbourAt(std::int32_t index) const;

    bool startedUp_ = false;
    bool dubHoldsDoors_ = false;
};

} // namespace quillmere
