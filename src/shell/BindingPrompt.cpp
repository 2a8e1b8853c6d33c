/*
 * Turns a click on the prompt into CancelCapture on the panel found through its parents, and does
 * nothing without one.
 */
#include "shell/BindingPrompt.h"

#include "platform/GameObject.h"
#include "shell/BindingsPanel.h"

namespace quillmere {

void BindingPrompt::OnPointerClick(const platform::PointerEventData&) {
    if (BindingsPanel* panel = gameObject().GetComponentInParent<BindingsPanel>()) panel->CancelCapture();
}

} // namespace quillmere
