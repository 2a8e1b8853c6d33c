/*
 * Waits a moment after starting, reads one run value by key and draws it as a digit on the sprite
 * and the light.
 */
#include "world/Number.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "world/AdditionalDataManager.h"

namespace quillmere {

void Number::Describe(platform::FieldSet<Number>& f) {
    f.Add("sprites", &Number::sprites).Add("color", &Number::color).Add("key", &Number::key);
    f.Add("spriteRenderer", &Number::spriteRenderer).Add("lightRenerer", &Number::lightRenerer);
    f.Add("number", &Number::number);
}

void Number::Start() { StartSequence(ReadValue()); }

platform::Sequence Number::ReadValue() {
    co_await platform::Wait(0.1f);
    AdditionalDataManager* data = AdditionalDataManager::Instance();
    // Without a data manager the value is 0, so sprite element 0 is drawn.
    number = data ? data->GetValue(key) : 0;
    Refresh();
}

void Number::Refresh() {
    // With 10 sprites, 0 to 9 pass; the sign is tested before the cast to unsigned.
    if (number < 0 || static_cast<std::size_t>(number) >= sprites.size()) {
        platform::Log::Warning("Number \"" + gameObject().name() + "\" has no sprite for the value " +
                               std::to_string(number));
        return;
    }
    const platform::AssetRef<platform::Sprite>& digit = sprites[static_cast<std::size_t>(number)];
    // Bytes become the 0 to 1 range: 255 gives 1, 51 gives 0.2.
    const glm::vec4 tint = glm::vec4(color) / 255.0f;
    if (spriteRenderer) {
        spriteRenderer->SetSprite(digit.asset);
        spriteRenderer->SetColor(tint);
    }
    if (lightRenerer) {
        lightRenerer->color = tint;
        lightRenerer->cookie = digit;
    }
}

} // namespace quillmere
