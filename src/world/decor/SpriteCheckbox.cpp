/*
 * Finds the image once at start; each change then advances a wrapping index, shows that sprite and
 * plays the sound.
 */
#include "world/decor/SpriteCheckbox.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/AudioManager.h"

namespace quillmere {

void SpriteCheckbox::Describe(platform::FieldSet<SpriteCheckbox>& f) {
    f.Add("sprites", &SpriteCheckbox::sprites).Add("sound", &SpriteCheckbox::sound);
}

void SpriteCheckbox::Start() { image_ = gameObject().GetComponent<platform::Image>(); }

void SpriteCheckbox::Change() {
    if (!sprites.empty()) {
        // With three sprites, successive changes show 1, 2, then 0. The check above keeps the
        // modulo from dividing by zero.
        index_ = (index_ + 1) % sprites.size();
        if (image_) image_->SetSprite(sprites[index_].asset);
    }
    if (sound) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(sound.asset);
    }
}

} // namespace quillmere
