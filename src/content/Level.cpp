/*
 * Maps level records onto Level and works out which templates a house needs. TemplateNames reads
 * the references that Describe binds, so it is useful only once the record is filled in.
 */
#include "content/Level.h"

#include <algorithm>

namespace quillmere {

void Level::Describe(platform::FieldSet<Level>& f) {
    f.Add("Name", &Level::Name).Add("Footer", &Level::Footer).Add("Description", &Level::Description);
    f.Add("ambientIndex", &Level::ambientIndex).Add("escapeObjectPrefab", &Level::escapeObjectPrefab);
    f.Add("objectives", &Level::objectives).Add("roomPrefabs", &Level::roomPrefabs).Add("setpices", &Level::setpices);
    f.Add("isTutorial", &Level::isTutorial).Add("generateSingly", &Level::generateSingly);
    f.Add("startInCorner", &Level::startInCorner).Add("doorsDoSound", &Level::doorsDoSound);
    f.Add("offset", &Level::offset).Add("lightScale", &Level::lightScale).Add("gridSize", &Level::gridSize);
    f.Add("additionalData", &Level::additionalData);
    // Entities::StartUp copies these seven flags; HappyFace and Michael stay out of its candidate
    // list.
    f.Add("HappyFace", &Level::HappyFace).Add("Persecutor", &Level::Persecutor).Add("Ghosts", &Level::Ghosts);
    f.Add("Watcher", &Level::Watcher).Add("Michael", &Level::Michael).Add("Hunter", &Level::Hunter);
    f.Add("Mimic", &Level::Mimic);
}

// Keeps first-seen order: rooms A, B, A, set pieces B, C and an unnamed escape object give A, B,
// C.
std::vector<std::string> Level::TemplateNames() const {
    std::vector<std::string> names;
    const auto add = [&](const platform::TemplateRef& ref) {
        // An empty name means no template is set, so it is skipped.
        if (!ref.name.empty() && std::find(names.begin(), names.end(), ref.name) == names.end()) names.push_back(ref.name);
    };
    for (const platform::TemplateRef& room : roomPrefabs) add(room);
    for (const platform::TemplateRef& piece : setpices) add(piece);
    add(escapeObjectPrefab);
    return names;
}

} // namespace quillmere
