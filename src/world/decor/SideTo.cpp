/*
 * Captures the start scale and the target once, then on each update chooses between that scale and
 * its x mirror by comparing world x positions.
 */
#include "world/decor/SideTo.h"

#include "platform/GameObject.h"
#include "world/decor/RotateTo.h"

namespace quillmere {

void SideTo::Describe(platform::FieldSet<SideTo>& f) {
    f.Add("sideTo", &SideTo::sideTo).Add("customObject", &SideTo::customObject).Add("reverse", &SideTo::reverse);
}

void SideTo::Start() {
    scale_ = transform().localScale;
    if (reverse) scale_.x = -scale_.x;
    if (platform::GameObject* target = RotateTo::TargetOf(sideTo, customObject)) target_ = target->handle();
}

void SideTo::Update() {
    platform::GameObject* target = target_.get();
    if (!target) return;
    // The comparison is strict, so a target at the same x gets the mirrored scale.
    const bool toTheRight = target->transform().position().x - transform().position().x > 0.0f;
    transform().localScale = toTheRight ? scale_ : glm::vec3(-scale_.x, scale_.y, scale_.z);
}

} // namespace quillmere
