#include "player/Slot.h"

#include "platform/DigestWriter.h"
#include "content/Item.h"

namespace quillmere {

void Slot::Describe(platform::FieldSet<Slot>& f) {
    f.Add("content", &Slot::configuredContent_).Add("count", &Slot::count).Add("itemImage", &Slot::itemImage);
}

void Slot::Awake() {
    if (!content) content = configuredContent_.get();
}

void Slot::OnEnable() { UpdateSlot(); }

void Slot::UpdateSlot() {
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
