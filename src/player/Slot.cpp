/*
 * Draws one inventory stack as a picture and a count label. The two refresh differently: the label
 * is compared with the stack every frame, while the picture changes only when UpdateSlot runs, so
 * code that changes content on an open panel has to call it.
 */
#include "player/Slot.h"

#include "platform/DigestWriter.h"
#include "content/Item.h"

#include <string>
#include <utility>

namespace quillmere {

void Slot::Describe(platform::FieldSet<Slot>& f) {
    f.Add("content", &Slot::configuredContent_).Add("count", &Slot::count).Add("itemImage", &Slot::itemImage);
    f.Add("countText", &Slot::countText);
}

void Slot::Awake() {
    // Content assigned before Awake wins over the configured record.
    if (!content) content = configuredContent_.get();
}

void Slot::OnEnable() { UpdateSlot(); }

// Uses, purchases and chests change counts while the panel is open without
// refreshing the slot's picture; the count follows at once.
void Slot::Update() { ShowCount(); }

void Slot::ShowCount() {
    platform::Text* label = countText.get();
    if (!label) return;
    // A count of 3 gives "3"; a count of 1, or any count left in a slot without content, gives an
    // empty label.
    std::string shown = content && count > 1 ? std::to_string(count) : std::string();
    if (label->text != shown) label->text = std::move(shown);
}

void Slot::UpdateSlot() {
    ShowCount();
    platform::Image* image = itemImage.get();
    if (!image) return;
    if (!content) {
        image->color = {0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    image->SetSprite(content->Sprite.asset);
}

void Slot::AddToDigest(platform::DigestWriter& digest) const {
    digest.Add(content ? std::string_view(content->IndexName) : std::string_view());
    digest.Add(count);
}

} // namespace quillmere
