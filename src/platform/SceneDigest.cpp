#include "platform/SceneDigest.h"

#include "platform/Component.h"
#include "platform/DigestWriter.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <cmath>
#include <cstdio>

namespace quillmere::platform {

namespace {

void AddObject(DigestWriter& hash, const GameObject& object) {
    hash.Add(object.name());
    hash.Add(static_cast<std::int64_t>(object.activeSelf()));
    glm::vec3 p = object.transform().position();
    hash.AddRounded(p.x);
    hash.AddRounded(p.y);
    // What the game keeps in its components (charge, insanity, items...):
    // runs that differ only there differ in the digest too.
    for (const auto& component : object.components()) component->AddToDigest(hash);
    hash.Add(static_cast<std::int64_t>(object.childCount()));
    for (const auto& child : object.children()) AddObject(hash, *child);
}

} // namespace

std::uint64_t SceneDigest::Compute(const Scene& scene) {
    DigestWriter hash;
    for (const auto& root : scene.roots()) AddObject(hash, *root);
    return hash.value();
}

std::string SceneDigest::ToHex(std::uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

} // namespace quillmere::platform
