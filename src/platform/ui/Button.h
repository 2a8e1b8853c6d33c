#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiCall.h"

#include <functional>
#include <vector>

namespace quillmere::platform {

/// A control that runs its callbacks, then its configured calls, when
/// clicked or submitted while interactable. Content: "onClick": [calls].
class Button final : public Selectable {
public:
    std::vector<std::function<void()>> onClick;
    std::vector<UiCall> onClickCalls;

    static void Describe(FieldSet<Button>& f);

    /// Runs the click as if the player had pressed the button; nothing while
    /// not interactable or inactive.
    void Press();

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;
};

} // namespace quillmere::platform
