/*
 * Forwards sprite and colour changes to a SpriteRenderer through a handle that is resolved again
 * at each call, so no raw pointer is kept between calls.
 */
#include "platform/anim/SpriteRendererTarget.h"

#include "platform/render/SpriteRenderer.h"

namespace quillmere::platform {

SpriteRendererTarget::SpriteRendererTarget(SpriteRenderer& renderer)
    : renderer_(renderer.handle<SpriteRenderer>()) {}

void SpriteRendererTarget::SetSprite(const std::shared_ptr<const Sprite>& sprite) {
    if (SpriteRenderer* r = renderer_.get()) r->SetSprite(sprite);
}

void SpriteRendererTarget::SetColor(const glm::vec4& color) {
    if (SpriteRenderer* r = renderer_.get()) r->SetColor(color);
}

} // namespace quillmere::platform
