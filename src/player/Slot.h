#pragma once

#include "content/Item.h"
#include "platform/Component.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace quillmere {

/// One cell of the inventory panel: the kind of item it holds (none when
/// empty), how many, and the picture. Items of one kind stack in one slot.
///
/// Hooks: OnEnable (the panel opening) refreshes the picture; while the
/// panel is open, every frame keeps the count label true to the stack.
class Slot final : public platform::Component {
public:
    /// The kind held; null means the slot is empty.
    const Item* content = nullptr;
    std::int32_t count = 0;
    platform::ComponentRef<platform::Image> itemImage;
    /// Optional: shows how many the slot holds when it holds more than one,
    /// whether the slot is selected or not.
    platform::ComponentRef<platform::Text> countText;

    static void Describe(platform::FieldSet<Slot>& f);

    /// Empty: a fully transparent picture; otherwise opaque white with the item's sprite.
    void UpdateSlot();

protected:
    /// Takes the configured item, if any, as the slot's content.
    void Awake() override;
    void AddToDigest(platform::DigestWriter& digest) const override;
    void OnEnable() override;
    void Update() override;

private:
    /// The stack's size for a stack of two or more, else empty.
    void ShowCount();

    platform::RecordRef<Item> configuredContent_; ///< "content" in the template (an item record id)
};

} // namespace quillmere
