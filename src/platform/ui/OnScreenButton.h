#pragma once

#include "platform/ui/OnScreenControl.h"
#include "platform/ui/UiCall.h"

#include <functional>
#include <vector>

namespace quillmere::platform {

/// A phone button: while a finger holds it, its control (by default
/// "<OnScreen>/button0"; empty for none) reads 1, and 0 again on release.
/// Pressing also runs onPressed and the configured calls ("onPress").
class OnScreenButton final : public OnScreenControl {
public:
    std::vector<std::function<void()>> onPressed;
    std::vector<UiCall> onPressCalls;

    OnScreenButton() { control = ControlPath("<OnScreen>/button0"); }
    static void Describe(FieldSet<OnScreenButton>& f);

    bool held() const { return pointer_ != kNoPointer; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void Release() override;
};

} // namespace quillmere::platform
