#pragma once

#include "platform/Component.h"
#include "platform/render/LiveList.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::platform {

/// Draws a sprite at its object's position, rotation and scale, through the
/// main camera, under the lights (or, if unlit, over them). Drawn only while active and enabled, visible
/// and with a sprite.
///
/// Drawing order: lower `sortingOrder` first; equal orders: larger world z
/// first (farther away), then in order of creation.
class SpriteRenderer final : public Component {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    AssetRef<Sprite> sprite;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f}; ///< tint and opacity
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    bool visible = true; ///< hides the sprite without disabling the component
    /// Drawn after the lights, at its own colour: a mark the player must see
    /// even in the dark (the frame around what is in reach).
    bool unlit = false;

    static void Describe(FieldSet<SpriteRenderer>& f);

    void SetSprite(std::shared_ptr<const Sprite> newSprite);
    /// By asset name through the AssetManager; an unknown name clears the sprite (logged once).
    void SetSprite(const std::string& name);
    const Sprite* currentSprite() const { return sprite.get(); }
    void SetColor(const glm::vec4& newColor) { color = newColor; }
    void SetVisible(bool show) { visible = show; }

    /// Will be drawn this frame if in view: active, enabled, visible, with a sprite.
    bool drawable() const;
    /// The world-space rectangle (min, max) of the sprite, ignoring rotation.
    std::pair<glm::vec2, glm::vec2> worldBounds() const;
    /// Creation order, for stable drawing order.
    std::uint64_t serial() const { return serial_; }

    /// The renderers that are active and enabled now, in no particular order.
    static const std::vector<SpriteRenderer*>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    std::uint64_t serial_;
    friend class LiveList<SpriteRenderer>;
    std::size_t liveSlot_ = 0; ///< place in the live list, 0 when not listed
};

} // namespace quillmere::platform
