#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>

namespace quillmere {

struct Item;

/// An item lying in the house, picked up through its Pickup interaction.
/// Its picture is drawn by the sprite renderer of the object's first child.
///
/// Hooks: the first frame (Start) dresses the object as its item.
class Pickup final : public platform::Component {
public:
    platform::RecordRef<Item> item;
    /// The item's sound, played at its normal pitch when picked up.
    std::shared_ptr<const platform::AudioClip> pickSound;
    platform::SpriteRenderer* spriteRenderer = nullptr;

    static void Describe(platform::FieldSet<Pickup>& f);

    /// Becomes the given item: its sound and its sprite on the first child.
    void Create(const Item* i);
    /// Plays the pick-up sound and removes the object (at the end of the frame).
    void Break();

protected:
    void Start() override;
};

} // namespace quillmere
