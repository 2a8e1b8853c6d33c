#include "entities/Area.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"

namespace quillmere {

void Area::Describe(platform::FieldSet<Area>& f) {
    f.Add("areaActions", &Area::areaActions)
        .Add("deathType", &Area::deathType)
        .Add("delay", &Area::delay)
        .Add("addonValue", &Area::addonValue);
}

void Area::Start() {
    if (Player* p = Player::Instance()) player = p->handle<Player>();
}

void Area::OnTriggerEnter2D(platform::Collider2D& other) {
    if (other.CompareTag("Player")) playerInArea = true;
}

void Area::OnTriggerExit2D(platform::Collider2D& other) {
    if (other.CompareTag("Player")) playerInArea = false;
}

void Area::Update() {
    timer += platform::Time::deltaTime();
    if (!(timer > delay) && delay != 0.0f) return;
    if (Player* p = player.get(); p && playerInArea) Act(*p);
    timer = 0.0f;
}

void Area::Act(Player& target) {
    // Every entry runs, even after one destroyed the area: the object only
    // goes at the end of the frame.
    for (AreaAction action : areaActions) {
        switch (action) {
        case AreaAction::Defalut: break;
        case AreaAction::IncreasePlayerInsane:
            // Hiding alone is no shelter: AddInsane itself refuses every gain
            // inside a salt circle.
            if (!(target.IsHiding && target.IsProtected)) target.AddInsane(addonValue, deathType);
            break;
        case AreaAction::PlayerDeath:
            // Straight to death: no AddInsane, so no salt circle or disabled
            // director stops it.
            target.Die();
            platform::Engine::Current().Destroy(gameObject());
            break;
        case AreaAction::DestroyOnMirror:
            if (target.mirrorActive) platform::Engine::Current().Destroy(gameObject());
            break;
        }
    }
}

} // namespace quillmere
