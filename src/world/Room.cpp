/*
 * Runs one room of the grid: its light, its links to neighbours and the voice line of the first
 * visit. StartUp reads the room's index from the object's name and finds neighbours by computed
 * sibling names, so the name, mapHeight and block flags must be set before it runs. OnEnterRoom
 * starts DubScript, and dubHoldsDoors_ tells OnDisable whether that sequence was cut off with the
 * doors shut.
 */
#include "world/Room.h"

#include "platform/GameObject.h"
#include "shell/AudioManager.h"
#include "world/Map.h"
#include "world/Randomizer.h"

#include <charconv>
#include <string>

namespace quillmere {

void Room::Describe(platform::FieldSet<Room>& f) {
    f.Add("blockUp", &Room::blockUp).Add("blockDown", &Room::blockDown);
    f.Add("blockLeft", &Room::blockLeft).Add("blockRight", &Room::blockRight);
    f.Add("mapHeight", &Room::mapHeight).Add("hasRoomLight", &Room::hasRoomLight);
    f.Add("roomLight", &Room::roomLight).Add("doors", &Room::doors).Add("roomPivot", &Room::roomPivot);
    f.Add("individual", &Room::individual).Add("dub", &Room::dub);
}

void Room::SetRoomLight(bool value) {
    hasRoomLight = value;
    if (roomLight) roomLight->SetActive(value);
}

void Room::SetDoorsOpen(bool doorsOpen) {
    for (const platform::ObjectRef& door : doors) {
        if (door && !door->destroyed()) door->SetActive(doorsOpen);
    }
}

void Room::OnEnterRoom() {
    if (firstTime) return;
    // Set before the line plays, so a line cut short is not started again on a later entry.
    firstTime = true;
    StartSequence(DubScript());
}

platform::Sequence Room::DubScript() {
    if (!dub) co_return;
    co_await platform::Wait(1.0f);
    SetDoorsOpen(false);
    // Raised only after the first second's wait: leaving during that second makes OnDisable skip
    // the doors, which this sequence has not touched yet.
    dubHoldsDoors_ = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(dub.asset);
    co_await platform::WaitRealtime(static_cast<float>(dub->length()));
    dubHoldsDoors_ = false;
    SetDoorsOpen(true);
}

void Room::OnDisable() {
    // Leaving the room mid-line (sent back to the start room) stops the line's
    // sequence; the doors it shut must not stay shut for the next visit.
    if (!dubHoldsDoors_) return;
    dubHoldsDoors_ = false;
    SetDoorsOpen(true);
}

std::int32_t Room::Index() const {
    const std::string& name = gameObject().name();
    std::int32_t index = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must parse: "12" gives 12, while "12a" stops early and gives -1.
    if (error != std::errc() || end != name.data() + name.size()) return -1;
    return index;
}

void Room::Start() { StartUp(); }

void Room::StartUp() {
    // Both Start and the doors may call this; a second pass would roll the light again.
    if (startedUp_) return;
    startedUp_ = true;
    const Map* map = Map::Instance();
    const std::int32_t k = Index();

    bool lit = individual || Randomizer::ChancesProc(map ? map->lightScale : 0);
    // Applied after the roll, so the centre room is lit whatever the chance gave.
    if (map && k == map->centerRoomIndex) lit = true;
    SetRoomLight(lit);

    // With mapHeight 5, room 12 looks up 13, 11, 7 and 17. Room 4 tops its column and 4 + 1 starts
    // the next one, so blockUp must be set there to avoid a false link.
    if (!blockUp) roomUp = NeighbourAt(k + 1);
    if (!blockDown) roomDown = NeighbourAt(k - 1);
    if (!blockLeft) roomLeft = NeighbourAt(k - mapHeight);
    if (!blockRight) roomRight = NeighbourAt(k + mapHeight);
}

Room* Room::NeighbourAt(std::int32_t index) const {
    const platform::GameObject* house = gameObject().parent();
    // Left of room 2 with mapHeight 5 would be -3, which means no neighbour.
    if (!house || index < 0) return nullptr;
    platform::GameObject* child = house->FindChild(std::to_string(index));
    return child ? child->GetComponent<Room>() : nullptr;
}

} // namespace quillmere
