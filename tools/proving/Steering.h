#pragma once

// How a pilot walks the player through the house with the keys: the bot here
// and the end-to-end tests' pilot (tests/e2e/RunPilot.h) both steer this way,
// each with its own frame loop around it.

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace quillmere::proving {

/// Holds the WASD keys that walk along the offset d: a key for each axis on
/// which d passes the tolerance, and lets go of the others. key(name, down)
/// is the pilot's own key press ("d", "a", "w", "s").
template <typename KeyPress>
void HoldKeysToward(glm::vec2 d, float tolerance, KeyPress&& key) {
    key("d", d.x > tolerance);
    key("a", d.x < -tolerance);
    key("w", d.y > tolerance);
    key("s", d.y < -tolerance);
}

/// The door ("right", "left", "up", "down") that leads from room `from`
/// toward room `target` on a shortest way over a grid of rooms counted by
/// columns (every room template has all four doors, so neighbours connect).
inline std::string NextDoorToward(std::int32_t from, std::int32_t target, std::int32_t rows, std::int32_t columns) {
    const std::int32_t column = from / rows, row = from % rows;
    const std::int32_t goalColumn = target / rows, goalRow = target % rows;
    if (goalColumn > column && column < columns - 1) return "right";
    if (goalColumn < column) return "left";
    if (goalRow > row) return "up";
    return "down";
}

/// Where to stand to use an object: `distance` from it, on its side toward
/// the room's centre (below it when it stands at the centre).
inline glm::vec2 ApproachPoint(glm::vec2 object, glm::vec2 roomCentre, float distance) {
    glm::vec2 toward = roomCentre - object;
    toward = glm::length(toward) > 0.01f ? glm::normalize(toward) : glm::vec2(0.0f, -1.0f);
    return object + toward * distance;
}

/// The key that turns toward an object at offset d from the player: the
/// selection in reach is refreshed on a change of the movement input.
inline std::string KeyFacing(glm::vec2 d) {
    return std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? "d" : "a") : (d.y > 0 ? "w" : "s");
}

} // namespace quillmere::proving
