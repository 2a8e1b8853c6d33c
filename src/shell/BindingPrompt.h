#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/ui/IPointerHandler.h"

namespace quillmere {

/// The prompt of the bindings panel while it waits for a control: a tap or
/// click on it cancels, for a finger has no Escape. Not a button: the keys
/// never focus it (they are the panel's answer meanwhile).
class BindingPrompt final : public platform::Component, public platform::IPointerHandler {
public:
    static void Describe(platform::FieldSet<BindingPrompt>&) {}

    void OnPointerClick(const platform::PointerEventData& event) override;
};

} // namespace quillmere
