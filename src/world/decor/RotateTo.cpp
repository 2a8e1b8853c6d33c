/*
 * Resolves the target once at start and keeps a handle to it, then turns toward its current
 * position on each update. Without a target the rotation stays as it is.
 */
#include "world/decor/RotateTo.h"

#include "platform/GameObject.h"
#include "player/Player.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace quillmere {

void RotateTo::Describe(platform::FieldSet<RotateTo>& f) {
    f.Add("rotateTo", &RotateTo::rotateTo).Add("customObject", &RotateTo::customObject);
}

platform::GameObject* RotateTo::TargetOf(MainObject which, const platform::ObjectRef& custom) {
    if (which == MainObject::Player) {
        Player* player = Player::Instance();
        return player ? &player->gameObject() : nullptr;
    }
    return custom.get();
}

void RotateTo::Start() {
    if (platform::GameObject* target = TargetOf(rotateTo, customObject)) target_ = target->handle();
}

void RotateTo::Update() {
    platform::GameObject* target = target_.get();
    if (!target) return;
    // Dropping z leaves the offset in the plane. For (1, 0) the angle below is atan2(-1, 0), or
    // -90 degrees, which points up along +x.
    const glm::vec2 toTarget = glm::vec2(target->transform().position() - transform().position());
    if (toTarget.x == 0.0f && toTarget.y == 0.0f) return;
    // up() of a rotation a (counter-clockwise) is (-sin a, cos a).
    transform().SetRotation(glm::degrees(std::atan2(-toTarget.x, toTarget.y)));
}

} // namespace quillmere
