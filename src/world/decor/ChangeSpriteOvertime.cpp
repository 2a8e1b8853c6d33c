/*
 * Adds up game time in Update and calls Change once more than delay has passed; Change moves
 * index_ on and shows that sprite.
 */
#include "world/decor/ChangeSpriteOvertime.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace quillmere {

void ChangeSpriteOvertime::Describe(platform::FieldSet<ChangeSpriteOvertime>& f) {
    f.Add("delay", &ChangeSpriteOvertime::delay).Add("sprites", &ChangeSpriteOvertime::sprites);
}

void ChangeSpriteOvertime::Update() {
    timer_ += platform::Time::deltaTime();
    if (timer_ > delay) {
        // Drops the overshoot: with delay 0.2 and frames of 0.15 s, a change comes every 0.3 s.
        timer_ = 0.0f;
        Change();
    }
}

void ChangeSpriteOvertime::Change() {
    // Also keeps the modulo below from dividing by zero.
    if (sprites.empty()) return;
    index_ = (index_ + 1) % sprites.size();
    if (auto* renderer = gameObject().GetComponent<platform::SpriteRenderer>()) renderer->SetSprite(sprites[index_].asset);
}

} // namespace quillmere
