#include "shell/AnimatedFrame.h"

namespace quillmere {

void AnimatedFrame::Describe(platform::FieldSet<AnimatedFrame>& f) { f.Add("frame", &AnimatedFrame::frame); }

void AnimatedFrame::Show(bool shown) {
    if (frame) frame->SetActive(shown);
}

void AnimatedFrame::Start() { Show(false); }

void AnimatedFrame::OnDisable() { Show(false); }

void AnimatedFrame::OnPointerEnter(const platform::PointerEventData&) { Show(true); }

void AnimatedFrame::OnPointerExit(const platform::PointerEventData&) { Show(false); }

} // namespace quillmere
