/*
 * Polls whether a gamepad is in use, hides or shows the graphics to match, and makes a held
 * control let go when it hides or is disabled.
 */
#include "platform/ui/OnScreenControl.h"

#include "platform/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiGraphic.h"

#include <vector>

namespace quillmere::platform {

void OnScreenControl::OnEnable() {
    hidden_ = InputSystem::Instance().gamepadInUse();
    ApplyVisibility();
}

void OnScreenControl::OnDisable() {
    // Only a held control is released, so disabling an idle one queues no value.
    if (pointer_ != kNoPointer) Release();
    pointer_ = kNoPointer;
}

void OnScreenControl::Update() {
    const bool hide = InputSystem::Instance().gamepadInUse();
    // Graphics are touched only when the state flips, so a new alpha shows at the next flip or
    // enabling.
    if (hide == hidden_) return;
    hidden_ = hide;
    if (hide && pointer_ != kNoPointer) {
        Release();
        pointer_ = kNoPointer;
        // Letting go queues a virtual value, which would count as touch use.
        InputSystem::Instance().MarkDeviceUsed(DeviceKind::Gamepad);
    }
    ApplyVisibility();
}

void OnScreenControl::ApplyVisibility() {
    std::vector<UiGraphic*> graphics;
    gameObject().GetComponentsInChildren(graphics, true);
    for (UiGraphic* g : graphics) g->SetGroupAlpha(hidden_ ? 0.0f : alpha);
}

void OnScreenControl::Queue(glm::vec2 value) const {
    if (control.control) InputSystem::Instance().QueueValue(*control.control, value);
}

} // namespace quillmere::platform
