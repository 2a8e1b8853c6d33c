/*
 * Works out a sprite's world size and cached opacity, and passes loading by name to the
 * AssetManager.
 */
#include "platform/render/Sprite.h"

#include "platform/render/AssetManager.h"

namespace quillmere::platform {

glm::vec2 Sprite::worldSize() const {
    // Zero or negative falls back to 16, so nothing divides by zero: 32x16 pixels become 2x1
    // units.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 16.0f;
    return glm::vec2(static_cast<float>(rect.w), static_cast<float>(rect.h)) / ppu;
}

bool Sprite::opaque() const {
    if (!texture) return false;
    if (opaqueRevision_ != texture->revision()) {
        opaque_ = texture->Opaque(rect);
        opaqueRevision_ = texture->revision();
    }
    return opaque_;
}

std::shared_ptr<const Sprite> AssetTraits<Sprite>::Load(const std::string& name, LoadContext&) {
    return AssetManager::Instance().GetSprite(name);
}

} // namespace quillmere::platform
