/*
 * Draws one index into the sprite list as the object awakes and hands that sprite to the component
 * the flag selects. If that component is missing, nothing changes.
 */
#include "world/decor/RandomSprite.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace quillmere {

void RandomSprite::Describe(platform::FieldSet<RandomSprite>& f) {
    f.Add("sprites", &RandomSprite::sprites).Add("image", &RandomSprite::image);
}

void RandomSprite::Awake() {
    // An empty list has no element to index, so the object keeps its picture.
    if (sprites.empty()) return;
    const auto index = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(sprites.size())));
    const auto& picture = sprites[index].asset;
    if (image) {
        if (auto* target = gameObject().GetComponent<platform::Image>()) target->SetSprite(picture);
    } else if (auto* target = gameObject().GetComponent<platform::SpriteRenderer>()) {
        target->SetSprite(picture);
    }
}

} // namespace quillmere
