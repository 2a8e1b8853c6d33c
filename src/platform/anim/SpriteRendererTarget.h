#pragma once

#include "platform/Handle.h"
#include "platform/anim/IAnimatedSprite.h"

namespace quillmere::platform {

class SpriteRenderer;

/// Lets an Animator drive a world SpriteRenderer through IAnimatedSprite.
/// Watches the renderer: once it is destroyed, calls do nothing.
class SpriteRendererTarget final : public IAnimatedSprite {
public:
    explicit SpriteRendererTarget(SpriteRenderer& renderer);

    void SetSprite(const std::shared_ptr<const Sprite>& sprite) override;
    void SetColor(const glm::vec4& color) override;
    /// Null once the renderer is gone.
    SpriteRenderer* renderer() const { return renderer_.get(); }

private:
    Handle<SpriteRenderer> renderer_;
};

} // namespace quillmere::platform
