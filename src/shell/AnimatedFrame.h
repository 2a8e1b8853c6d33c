#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/IPointerHandler.h"

namespace quillmere {

/// On a menu element: shows a highlight frame while the pointer is over it,
/// and while the element's control has the keyboard or gamepad focus (a menu
/// played without a mouse would otherwise show no sign of where it is).
/// The frame is hidden when the scene starts and whenever the element is disabled.
class AnimatedFrame final : public platform::Component, public platform::IPointerHandler {
public:
    platform::ObjectRef frame;

    static void Describe(platform::FieldSet<AnimatedFrame>& f);

    void OnPointerEnter(const platform::PointerEventData& event) override;
    void OnPointerExit(const platform::PointerEventData& event) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show(bool shown);
    bool HasFocus() const;

    bool hovered_ = false;
    bool focused_ = false;
};

} // namespace quillmere
