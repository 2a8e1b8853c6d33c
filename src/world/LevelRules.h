#pragma once

#include <string>
#include <vector>

namespace quillmere::platform {
class ContentLibrary;
}

namespace quillmere {

struct Level;

/// The authoring rules the house trusts of every level: room template 0 has
/// a "floorfill" marker, every room template has a Room and the four entry
/// markers, there is at least one set piece and no more set pieces than
/// rooms, the grid is at least 1 x 1 and at most kMaxGridSide a side (or the
/// house is one column of at most kMaxGridSide rooms), the
/// escape object is set, and every furniture kind has a sprite.

/// The most rooms a house has on a side of its grid (or in its one column).
inline constexpr int kMaxGridSide = 64;

/// Adds the rules to the content check (`quillmere --check`).
void AddLevelRules(platform::ContentLibrary& library);

/// What is wrong with one level, one text per problem, each naming the file
/// and the field ("records/levels/attic.json: field 'gridSize': ..."). Empty
/// when the level can be built.
std::vector<std::string> LevelProblems(const Level& level, const std::string& file);

/// "records/levels/<id>.json" for a level of the running content library,
/// "(level made in code)" for any other.
std::string LevelFile(const Level& level);

/// Furniture records without a sprite, naming file and field.
std::vector<std::string> FurnitureSpriteProblems(const platform::ContentLibrary& library);

} // namespace quillmere
