#pragma once

#include <string>
#include <vector>

namespace quillmere::platform {
class ContentLibrary;
}

namespace quillmere {

/// The content rules of furniture, chests, run values and code locks, each
/// problem naming its file and field:
/// - a key chest (not code-locked) without a key item;
/// - a RandomCode run value whose digit count is outside 1 to 9;
/// - a code-locked chest or number display in a level's rooms, set pieces or
///   escape object that reads a run value the level does not have;
/// - a lootable furniture kind (Loot, Bookshelf, Angel, Painting) with an
///   empty loot table;
/// - a door of a level's room template that can lead into a room template
///   lacking the entry marker it puts the player on.

/// Adds the rules to the content check (`quillmere --check`).
void AddFurnitureRules(platform::ContentLibrary& library);

/// Runs the rules over the loaded content now.
std::vector<std::string> FurnitureProblems(platform::ContentLibrary& library);

} // namespace quillmere
