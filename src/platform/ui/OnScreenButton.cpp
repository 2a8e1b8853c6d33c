/*
 * Turns one pointer's press into a 1 on the button's control and its lifting into a 0, with
 * pointer_ recording which pointer holds the button so that others are ignored until then.
 */
#include "platform/ui/OnScreenButton.h"

#include "platform/Log.h"

#include <exception>

namespace quillmere::platform {

void OnScreenButton::Describe(FieldSet<OnScreenButton>& f) {
    DescribeControl(f);
    f.Add("onPress", &OnScreenButton::onPressCalls);
}

void OnScreenButton::OnPointerDown(const PointerEventData& event) {
    if (hidden() || pointer_ != kNoPointer) return;
    pointer_ = event.pointerId;
    Queue({1.0f, 0.0f});
    // Runs over a copy, so a handler may add or remove handlers without invalidating the loop.
    const auto callbacks = onPressed;
    for (const auto& callback : callbacks) {
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error(std::string("An on-screen button's handler failed: ") + error.what());
        }
    }
    InvokeAll(onPressCalls);
}

void OnScreenButton::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId != pointer_) return;
    Release();
    pointer_ = kNoPointer;
}

void OnScreenButton::Release() { Queue({0.0f, 0.0f}); }

} // namespace quillmere::platform
