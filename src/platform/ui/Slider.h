#pragma once

#include "platform/ui/IPointerHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

#include <functional>
#include <vector>

namespace quillmere::platform {

/// A value between minValue and maxValue, set by dragging along the slider
/// (left to right, or bottom to top when vertical) or by left and right
/// (down and up) while focused. onValueChanged runs only when the value
/// really changes; configured calls get the value as their argument unless
/// they name one. The optional fill rectangle is stretched to the value and
/// the optional handle placed at it (both children of the slider).
class Slider final : public Selectable, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool vertical = false;
    ObjectRef fillRect;
    ObjectRef handleRect;
    std::vector<std::function<void(float)>> onValueChanged;
    std::vector<UiCall> onValueChangedCalls;

    static void Describe(FieldSet<Slider>& f);

    float value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers), stores, and notifies on change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0..1 along the slider.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    /// One keyboard step: 1 with wholeNumbers, a tenth of the range otherwise.
    float step() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool OnMove(MoveDirection direction) override;

protected:
    void OnEnable() override;

private:
    float Sanitize(float value) const;
    void SetFromPointer(glm::vec2 canvasPoint);
    void UpdateVisuals();

    float value_ = 0.0f;
};

} // namespace quillmere::platform
