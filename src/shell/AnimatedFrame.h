#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/IPointerHandler.h"

namespace quillmere {

/// On a menu element: shows a highlight frame while the pointer is over it.
/// The frame is hidden when the scene starts and whenever the element is disabled.
class AnimatedFrame final : public platform::Component, public platform::IPointerHandler {
public:
    platform::ObjectRef frame;

    static void Describe(platform::FieldSet<AnimatedFrame>& f);

    void OnPointerEnter(const platform::PointerEventData& event) override;
    void OnPointerExit(const platform::PointerEventData& event) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Show(bool shown);
};

} // namespace quillmere
