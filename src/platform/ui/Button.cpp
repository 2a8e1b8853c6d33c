/*
 * Runs a button's click: pointer clicks and submits both end in Press(), which calls the code
 * callbacks first and the configured calls after them.
 */
#include "platform/ui/Button.h"

#include "platform/Log.h"

#include <exception>

namespace quillmere::platform {

void Button::Describe(FieldSet<Button>& f) {
    DescribeSelectable(f);
    f.Add("onClick", &Button::onClickCalls);
}

void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    // A callback may change the list (a panel rebinds its buttons).
    const std::vector<std::function<void()>> callbacks = onClick;
    // Copied before any callback runs, so this press uses the calls it started with.
    const std::vector<UiCall> calls = onClickCalls;
    for (const auto& callback : callbacks) {
        // Calling an empty std::function would throw.
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error(std::string("A button's click handler failed: ") + error.what());
        }
    }
    InvokeAll(calls);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnSubmit() { Press(); }

} // namespace quillmere::platform
