/*
 * Keeps hover and press flags from the pointer events, derives one state from them, from
 * interactable and from the event system's focus, and writes that state's colour to the graphic as
 * its tint. The state is worked out afresh on each request, so the methods that change a flag end
 * with RefreshTint.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"

namespace quillmere::platform {

void Selectable::SetInteractable(bool on) {
    interactable = on;
    // Otherwise a control switched off while held would look pressed again once switched back on.
    if (!on) pressed_ = false;
    RefreshTint();
}

bool Selectable::IsNavigable() const { return interactable && isActiveAndEnabled() && rect() != nullptr; }

bool Selectable::focused() const { return UiEventSystem::Instance().focused() == this; }

SelectionState Selectable::CurrentState() const {
    // The order of the tests is the priority: a control that is both held and hovered shows as
    // pressed.
    if (!interactable) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_ || focused()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

glm::vec4 Selectable::CurrentTint() const {
    switch (CurrentState()) {
        case SelectionState::Disabled: return disabledColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Normal: break;
    }
    return normalColor;
}

UiGraphic* Selectable::graphic() const {
    if (UiGraphic* configured = targetGraphic.get()) return configured;
    return gameObject().GetComponent<UiGraphic>();
}

UiRect* Selectable::rect() const { return gameObject().GetComponent<UiRect>(); }

void Selectable::RefreshTint() {
    if (UiGraphic* g = graphic()) g->SetTint(CurrentTint());
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = interactable;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    // Both flags are dropped so that the control does not come back hovered or pressed when next
    // enabled.
    hovered_ = false;
    pressed_ = false;
    RefreshTint();
}

} // namespace quillmere::platform
