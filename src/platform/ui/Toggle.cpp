/*
 * An on/off control that keeps its state in isOn_ and mirrors it onto the checkmark object. Clicks
 * and submits both go through SetIsOn, which updates the mark first, then runs the code handlers,
 * then the calls configured in content.
 */
#include "platform/ui/Toggle.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <exception>

namespace quillmere::platform {

void Toggle::Describe(FieldSet<Toggle>& f) {
    DescribeSelectable(f);
    f.Add("isOn", &Toggle::isOn_).Add("checkmark", &Toggle::checkmark).Add("onValueChanged", &Toggle::onValueChangedCalls);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateCheckmark();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // The list is copied so a handler may add or remove handlers; such edits count from the next
    // change on.
    const auto callbacks = onValueChanged;
    for (const auto& callback : callbacks) {
        if (!callback) continue;
        try {
            callback(isOn_);
        } catch (const std::exception& error) {
            Log::Error(std::string("A toggle's value handler failed: ") + error.what());
        }
    }
    InvokeAll(onValueChangedCalls, CallArg(isOn_));
}

void Toggle::OnPointerClick(const PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
    if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    // Content writes isOn_ directly, so the checkmark is brought into line here.
    Selectable::OnEnable();
    UpdateCheckmark();
}

void Toggle::UpdateCheckmark() {
    if (GameObject* mark = checkmark.get(); mark && mark->activeSelf() != isOn_) mark->SetActive(isOn_);
}

} // namespace quillmere::platform
