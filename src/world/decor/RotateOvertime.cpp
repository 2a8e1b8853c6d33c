/*
 * Adds up frame time and, once the sum passes the delay, turns the object one step and counts from
 * zero again.
 */
#include "world/decor/RotateOvertime.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace quillmere {

void RotateOvertime::Describe(platform::FieldSet<RotateOvertime>& f) { f.Add("delay", &RotateOvertime::delay); }

void RotateOvertime::Update() {
    timer_ += platform::Time::deltaTime();
    if (timer_ > delay) {
        timer_ = 0.0f;
        transform().localRotation += 1.0f;
    }
}

} // namespace quillmere
