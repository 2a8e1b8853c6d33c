/*
 * Converts the holding pointer's position into a vector, moves the knob to it and queues it on the
 * control. Press and drag both go through Follow and ValueAt to SetValue, and letting go sends
 * zero through SetValue too, so knob and value stay together.
 */
#include "platform/ui/OnScreenStick.h"

#include "platform/GameObject.h"
#include "platform/ui/UiRect.h"

namespace quillmere::platform {

void OnScreenStick::Describe(FieldSet<OnScreenStick>& f) {
    DescribeControl(f);
    f.Add("movementRange", &OnScreenStick::movementRange).Add("knob", &OnScreenStick::knob);
}

glm::vec2 OnScreenStick::ValueAt(glm::vec2 point, glm::vec2 center, float range) {
    if (range <= 0.0f) return {0.0f, 0.0f};
    glm::vec2 offset = (point - center) / range;
    const float length = glm::length(offset);
    // Beyond the range only the direction counts: with a range of 60, a point 120 to the right
    // gives (2, 0), shortened to (1, 0).
    if (length > 1.0f) offset /= length;
    return {offset.x, -offset.y}; // canvas y runs down, input y up
}

void OnScreenStick::OnPointerDown(const PointerEventData& event) {
    if (hidden() || pointer_ != kNoPointer) return;
    pointer_ = event.pointerId;
    Follow(event.position);
}

void OnScreenStick::OnDrag(const PointerEventData& event) {
    if (event.pointerId == pointer_) Follow(event.position);
}

void OnScreenStick::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId != pointer_) return;
    Release();
    pointer_ = kNoPointer;
}

void OnScreenStick::Follow(glm::vec2 point) {
    const UiRect* base = gameObject().GetComponent<UiRect>();
    if (!base) return;
    SetValue(ValueAt(point, base->center(), movementRange));
}

void OnScreenStick::Release() { SetValue({0.0f, 0.0f}); }

void OnScreenStick::SetValue(glm::vec2 v) {
    GameObject* knobObject = knob.get();
    if (!knobObject && gameObject().childCount() > 0) knobObject = &gameObject().child(0);
    if (knobObject) {
        if (UiRect* r = knobObject->GetComponent<UiRect>()) r->anchoredPosition = glm::vec2(v.x, -v.y) * movementRange;
    }
    // The knob is already placed by now, so an unchanged value skips only the queueing.
    if (v == value_) return;
    value_ = v;
    Queue(v);
}

} // namespace quillmere::platform
