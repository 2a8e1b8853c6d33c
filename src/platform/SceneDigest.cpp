#include "platform/SceneDigest.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <cmath>
#include <cstdio>

namespace quillmere::platform {

namespace {

// FNV-1a, 64 bits: simple, stable across builds and platforms.
struct Fnv {
    std::uint64_t value = 14695981039346656037ull;
    void Add(const void* data, std::size_t size) {
        auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    void Add(std::int64_t v) { Add(&v, sizeof v); }
    void Add(const std::string& s) { Add(s.data(), s.size()); }
};

void AddObject(Fnv& hash, const GameObject& object) {
    hash.Add(object.name());
    hash.Add(static_cast<std::int64_t>(object.activeSelf()));
    glm::vec3 p = object.transform().position();
    hash.Add(static_cast<std::int64_t>(std::llround(p.x * 1000.0)));
    hash.Add(static_cast<std::int64_t>(std::llround(p.y * 1000.0)));
    hash.Add(static_cast<std::int64_t>(object.childCount()));
    for (const auto& child : object.children()) AddObject(hash, *child);
}

} // namespace

std::uint64_t SceneDigest::Compute(const Scene& scene) {
    Fnv hash;
    for (const auto& root : scene.roots()) AddObject(hash, *root);
    return hash.value;
}

std::string SceneDigest::ToHex(std::uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

} // namespace quillmere::platform
