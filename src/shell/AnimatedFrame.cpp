/*
 * Shows a frame while at least one of two flags holds: the pointer is over the element, or its
 * control has the focus. Pointer events set the first flag as they arrive; the focus is polled in
 * Update, which acts only on a change.
 */
#include "shell/AnimatedFrame.h"

#include "platform/GameObject.h"
#include "platform/ui/Selectable.h"

namespace quillmere {

void AnimatedFrame::Describe(platform::FieldSet<AnimatedFrame>& f) { f.Add("frame", &AnimatedFrame::frame); }

void AnimatedFrame::Show(bool shown) {
    if (frame) frame->SetActive(shown);
}

bool AnimatedFrame::HasFocus() const {
    const auto* selectable = gameObject().GetComponent<platform::Selectable>();
    return selectable != nullptr && selectable->focused();
}

void AnimatedFrame::Start() {
    hovered_ = false;
    focused_ = HasFocus();
    Show(focused_);
}

void AnimatedFrame::Update() {
    const bool focused = HasFocus();
    if (focused == focused_) return;
    focused_ = focused;
    Show(hovered_ || focused_);
}

void AnimatedFrame::OnDisable() {
    hovered_ = false;
    // Cleared so that a control still focused after re-enabling counts as a change in Update,
    // which then shows the frame again.
    focused_ = false;
    Show(false);
}

void AnimatedFrame::OnPointerEnter(const platform::PointerEventData&) {
    hovered_ = true;
    Show(true);
}

void AnimatedFrame::OnPointerExit(const platform::PointerEventData&) {
    hovered_ = false;
    Show(focused_);
}

} // namespace quillmere
