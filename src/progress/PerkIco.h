#pragma once

#include "content/Perk.h"
#include "platform/Component.h"
#include "platform/content/Fields.h"

namespace quillmere {

/// One perk icon of the collection view (its object is named "ico"); its
/// button selects the perk for the viewer.
class PerkIco final : public platform::Component {
public:
    const Perk* perk = nullptr;

    /// Remembers the perk and shows its picture in the icon's image.
    void UpdatePerk(const Perk* p);
    /// Makes this icon the one EquipPerk moves.
    void SetTransform();
    /// Shows the perk in the viewer.
    void SetViewPerk();
    /// The click (sound 0).
    void Sound();

    static void Describe(platform::FieldSet<PerkIco>& f);
};

} // namespace quillmere
