/*
 * Dresses an object as an item record and later lets it go with a sound: Create takes the sound
 * and the picture from the record, and Break plays that sound before asking the engine to remove
 * the object.
 */
#include "player/Pickup.h"

#include "content/Item.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClipLibrary.h"
#include "shell/AudioManager.h"

namespace quillmere {

void Pickup::Describe(platform::FieldSet<Pickup>& f) { f.Add("item", &Pickup::item); }

void Pickup::Start() { Create(item.get()); }

void Pickup::Create(const Item* i) {
    item.record = i;
    if (!i) return;
    // An item without a sound name leaves pickSound null, which Break takes as silence.
    pickSound = i->Sound.empty() ? nullptr : platform::SharedClips().Get(i->Sound);
    spriteRenderer = nullptr;
    if (gameObject().childCount() > 0) {
        spriteRenderer = gameObject().child(0).GetComponent<platform::SpriteRenderer>();
    }
    if (spriteRenderer) spriteRenderer->SetSprite(i->Sprite.asset);
}

void Pickup::Break() {
    if (AudioManager* audio = AudioManager::Instance(); audio && pickSound) audio->PlaySound(pickSound);
    platform::Engine::Current().Destroy(gameObject());
}

} // namespace quillmere
