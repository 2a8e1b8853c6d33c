#include "player/Effect.h"

#include "player/Player.h"

#include <algorithm>

namespace quillmere {

Effect::Effect(float duration, EffectType effect) : type_(effect), duration_(duration) {
    if (Player* p = Player::Instance()) player = p->handle<Player>();
}

Effect::~Effect() {
    // An effect whose sequence ends with the player's object (deactivated or
    // destroyed) must not stay listed in the queue it no longer backs.
    if (!isActive_) return;
    if (Player* p = player.get()) {
        auto& queue = p->activeEffects;
        queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
    }
}

float Effect::SpeedChange() const {
    switch (type_) {
    case EffectType::Speed: return 1.0f;
    case EffectType::Slowness: return -1.0f;
    default: return 0.0f;
    }
}

void Effect::Start() {
    if (isActive_) return;
    Player* p = player.get();
    if (!p) return;
    p->speed += SpeedChange();
    isActive_ = true;
    p->activeEffects.push_back(this);
    p->UpdateEffectIcons();
}

void Effect::End() {
    if (!isActive_) return;
    isActive_ = false;
    Player* p = player.get();
    if (!p) return;
    p->speed -= SpeedChange();
    auto& queue = p->activeEffects;
    if (auto it = std::find(queue.begin(), queue.end(), this); it != queue.end()) queue.erase(it);
    p->UpdateEffectIcons();
}

} // namespace quillmere
