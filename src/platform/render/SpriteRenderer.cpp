/*
 * Holds how a sprite looks and keeps the list of live renderers that drawing walks. OnEnable joins
 * the list; OnDisable and the destructor leave it through Unlist, which only nulls the slot. Live
 * closes those gaps before returning the list itself, so enabling a renderer while looping over it
 * can invalidate the loop.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/AssetManager.h"
#include "platform/render/LiveList.h"

#include <atomic>

namespace quillmere::platform {
namespace {
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

SpriteRenderer::SpriteRenderer() : serial_(NextSerial()) {}

// The copy gets its own serial, so it draws after its source when order and z are equal. liveSlot_
// is left at 0: with the source's slot, Join would skip the copy and Unlist would blank the
// source's entry.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other),
      sprite(other.sprite),
      color(other.color),
      flipX(other.flipX),
      flipY(other.flipY),
      sortingOrder(other.sortingOrder),
      visible(other.visible),
      unlit(other.unlit),
      serial_(NextSerial()) {}

// Keeps a dead pointer out of the list; does nothing if OnDisable has already unlisted it.
SpriteRenderer::~SpriteRenderer() { Unlist(); }

void SpriteRenderer::Describe(FieldSet<SpriteRenderer>& f) {
    f.Add("sprite", &SpriteRenderer::sprite)
        .Add("color", &SpriteRenderer::color)
        .Add("flipX", &SpriteRenderer::flipX)
        .Add("flipY", &SpriteRenderer::flipY)
        .Add("sortingOrder", &SpriteRenderer::sortingOrder)
        .Add("visible", &SpriteRenderer::visible)
        .Add("unlit", &SpriteRenderer::unlit);
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> newSprite) {
    if (newSprite) {
        sprite.name = newSprite->name;
    } else {
        sprite.name = AssetName();
    }
    sprite.asset = std::move(newSprite);
}

void SpriteRenderer::SetSprite(const std::string& name) {
    SetSprite(name.empty() ? nullptr : AssetManager::Instance().GetSprite(name));
}

bool SpriteRenderer::drawable() const { return liveSlot_ != 0 && visible && sprite.asset && color.a > 0.0f; }

// The scale is made positive so that min stays below max when mirrored. Size 2x4, pivot (0.5, 0)
// at (10, 5) gives (9, 5) to (11, 9).
std::pair<glm::vec2, glm::vec2> SpriteRenderer::worldBounds() const {
    if (!sprite.asset) return {glm::vec2(transform().position()), glm::vec2(transform().position())};
    const glm::vec2 scale = glm::abs(glm::vec2(transform().lossyScale()));
    const glm::vec2 size = sprite->worldSize() * scale;
    const glm::vec2 pos(transform().position());
    const glm::vec2 min = pos - sprite->pivot * size;
    return {min, min + size};
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Live() { return LiveList<SpriteRenderer>::Compacted(); }

void SpriteRenderer::OnEnable() { LiveList<SpriteRenderer>::Join(this); }
void SpriteRenderer::OnDisable() { Unlist(); }
void SpriteRenderer::Unlist() { LiveList<SpriteRenderer>::LeaveLater(this); }

} // namespace quillmere::platform
