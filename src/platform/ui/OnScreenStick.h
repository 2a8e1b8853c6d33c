#pragma once

#include "platform/content/References.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/OnScreenControl.h"

namespace quillmere::platform {

/// The phone's movement stick. A finger (or the mouse under --mobile) that
/// goes down on its base holds it; the knob (by default the first child,
/// anchored at the base's centre) follows the finger within movementRange
/// canvas pixels, and the control (by default "<Joystick>/stick") gets the
/// offset as a vector in [-1, 1] with y up. Lifting the finger centres it.
class OnScreenStick final : public OnScreenControl, public IDragHandler {
public:
    float movementRange = 60.0f;
    ObjectRef knob;

    OnScreenStick() { control = ControlPath("<Joystick>/stick"); }
    static void Describe(FieldSet<OnScreenStick>& f);

    /// The current value, x right and y up, length at most 1.
    glm::vec2 value() const { return value_; }
    /// The value for a pointer at a canvas point, with the base's centre.
    static glm::vec2 ValueAt(glm::vec2 point, glm::vec2 center, float range);

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void Release() override;

private:
    void Follow(glm::vec2 point);
    void SetValue(glm::vec2 value);

    glm::vec2 value_{0.0f, 0.0f};
};

} // namespace quillmere::platform
