/*
 * Takes a value from the pointer, the navigation keys or a caller, brings it into range and, if it
 * changed, stores it, moves the fill and handle and then tells the listeners. Pointer positions
 * pass through the normalized form while keys add a step to the value itself, and both end in
 * SetValue. SetValueWithoutNotify and OnEnable store and redraw but call no listener.
 */
#include "platform/ui/Slider.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace quillmere::platform {

void Slider::Describe(FieldSet<Slider>& f) {
    DescribeSelectable(f);
    f.Add("minValue", &Slider::minValue).Add("maxValue", &Slider::maxValue).Add("value", &Slider::value_);
    f.Add("wholeNumbers", &Slider::wholeNumbers).Add("vertical", &Slider::vertical);
    f.Add("fillRect", &Slider::fillRect).Add("handleRect", &Slider::handleRect);
    f.Add("onValueChanged", &Slider::onValueChangedCalls);
}

float Slider::Sanitize(float v) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    if (std::isnan(v)) v = low;
    v = std::clamp(v, low, high);
    // Rounding can leave the range, so the result is clamped again to the whole numbers within it:
    // from 0.6 to 2.6, a value of 2.6 rounds to 3 and comes back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(low), std::floor(high));
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Sanitize(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float next = Sanitize(v);
    // Compares the sanitized value, so pushing on past an end already reached notifies no one.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    const auto callbacks = onValueChanged;
    for (const auto& callback : callbacks) {
        if (!callback) continue;
        try {
            callback(value_);
        } catch (const std::exception& error) {
            Log::Error(std::string("A slider's value handler failed: ") + error.what());
        }
    }
    InvokeAll(onValueChangedCalls, CallArg(value_));
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Swapped ends work too, as both differences change sign: from 10 to 0, a value of 8 gives -2
    // / -10 = 0.2.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue)); }

float Slider::step() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f; }

void Slider::SetFromPointer(glm::vec2 p) {
    const UiRect* r = rect();
    if (!r) return;
    const SDL_FRect box = r->ScreenRect();
    float t = 0.0f;
    // Canvas y runs down, so the distance is taken from the bottom edge: in a box at y 100, 200
    // tall, a pointer at 250 gives 0.25.
    if (vertical) t = box.h > 0.0f ? (box.y + box.h - p.y) / box.h : 0.0f;
    else t = box.w > 0.0f ? (p.x - box.x) / box.w : 0.0f;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (interactable) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (interactable) SetFromPointer(event.position);
}

bool Slider::OnMove(MoveDirection direction) {
    const bool along = vertical ? (direction == MoveDirection::Up || direction == MoveDirection::Down)
                                : (direction == MoveDirection::Left || direction == MoveDirection::Right);
    if (!along) return false;
    const bool up = direction == MoveDirection::Right || direction == MoveDirection::Up;
    if (interactable) SetValue(value_ + (up ? step() : -step()));
    // A key along the slider counts as used even at an end or when not interactable, so the focus
    // stays here.
    return true;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Sanitize(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (GameObject* fill = fillRect.get()) {
        if (UiRect* r = fill->GetComponent<UiRect>()) {
            // A vertical fill grows up from the bottom: at t = 0.25 its anchors span 0.75 to 1.
            r->anchorMin = vertical ? glm::vec2(0.0f, 1.0f - t) : glm::vec2(0.0f, 0.0f);
            r->anchorMax = vertical ? glm::vec2(1.0f, 1.0f) : glm::vec2(t, 1.0f);
            r->anchoredPosition = {0.0f, 0.0f};
            r->sizeDelta = {0.0f, 0.0f};
        }
    }
    if (GameObject* handleObject = handleRect.get()) {
        if (UiRect* r = handleObject->GetComponent<UiRect>()) {
            r->anchorMin = r->anchorMax = vertical ? glm::vec2(0.5f, 1.0f - t) : glm::vec2(t, 0.5f);
            r->anchoredPosition = {0.0f, 0.0f};
        }
    }
}

} // namespace quillmere::platform
