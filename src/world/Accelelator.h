#pragma once

#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Chest.h"

namespace quillmere {

/// A chest that, once opened, opens a portal in the house: in the start
/// room, or in the house's last room for the tutorial.
class Accelelator final : public Chest {
public:
    /// The portal, placed as its template says relative to the room.
    platform::TemplateRef portalPrefab;
    platform::ComponentRef<platform::SpriteRenderer> spriteRenderer;
    /// Shown once opened.
    platform::AssetRef<platform::Sprite> full;
    /// The portal goes into the last room instead of the start room.
    bool tutorial = false;

    static void Describe(platform::FieldSet<Accelelator>& f);

protected:
    void OnOpened() override;
};

} // namespace quillmere
