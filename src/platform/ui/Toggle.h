#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

#include <functional>
#include <vector>

namespace quillmere::platform {

/// An on/off control: a click or submit flips it. The checkmark object is
/// active exactly while it is on. onValueChanged runs only on a change;
/// configured calls get the new state as their argument unless they name one.
class Toggle final : public Selectable {
public:
    ObjectRef checkmark;
    std::vector<std::function<void(bool)>> onValueChanged;
    std::vector<UiCall> onValueChangedCalls;

    static void Describe(FieldSet<Toggle>& f);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;

private:
    void UpdateCheckmark();

    bool isOn_ = false;
};

} // namespace quillmere::platform
