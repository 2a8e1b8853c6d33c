#pragma once

#include <glm/vec4.hpp>

#include <memory>

namespace quillmere::platform {

struct Sprite;

/// Something an Animator can show frames on and tint: a sprite renderer in
/// the world or an image on a UI canvas. A component that implements it is
/// found on the track's target object before any sprite renderer.
class IAnimatedSprite {
public:
    virtual ~IAnimatedSprite() = default;
    /// Null shows nothing. Shared, so the target keeps the picture alive.
    virtual void SetSprite(const std::shared_ptr<const Sprite>& sprite) = 0;
    /// Colour (r, g, b, a), each 0 to 1.
    virtual void SetColor(const glm::vec4& color) = 0;
};

} // namespace quillmere::platform
