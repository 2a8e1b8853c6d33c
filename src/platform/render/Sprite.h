#pragma once

#include "platform/content/LoadContext.h"
#include "platform/content/References.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace quillmere::platform {

/// A rectangle of a texture drawn as one picture; immutable once made.
struct Sprite {
    std::string name;                 ///< "sprites/player"; frame k of a sheet: "sprites/player#k"
    std::shared_ptr<Texture> texture;
    SDL_Rect rect{};                  ///< pixel rectangle inside the texture
    glm::vec2 pivot{0.5f, 0.5f};      ///< 0..1 from the bottom-left corner
    float pixelsPerUnit = 16.0f;

    /// Size in world units: rect size / pixelsPerUnit.
    glm::vec2 worldSize() const;
    /// Every pixel of rect is fully opaque (alpha 255): drawn at full
    /// opacity it covers what is under it, and needs no blending. Worked
    /// out once per change of the texture's pixels.
    bool opaque() const;

private:
    mutable unsigned opaqueRevision_ = ~0u;
    mutable bool opaque_ = false;
};

/// Sprites named in content are loaded through the AssetManager.
template <>
struct AssetTraits<Sprite> {
    static std::shared_ptr<const Sprite> Load(const std::string& name, LoadContext& ctx);
};

} // namespace quillmere::platform
