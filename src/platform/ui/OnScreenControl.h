#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/ui/ControlPath.h"
#include "platform/ui/IPointerHandler.h"

#include <glm/vec2.hpp>

namespace quillmere::platform {

/// Base of the phone's on-screen controls. They are drawn faint (`alpha`
/// times their graphics' own colour) so they never hide the player, feed a
/// virtual input control, and hide (neither drawn nor touchable) while a
/// gamepad is in use, coming back at the next touch or mouse input.
class OnScreenControl : public Component, public IPointerHandler {
public:
    float alpha = 0.35f;
    ControlPath control;

    bool hidden() const { return hidden_; }
    /// The pointer holding the control, or kNoPointer.
    int heldBy() const { return pointer_; }
    static constexpr int kNoPointer = -1000;

protected:
    template <class T>
    static void DescribeControl(FieldSet<T>& f) {
        f.Add("alpha", &OnScreenControl::alpha).Add("control", &OnScreenControl::control);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The control lets go (finger lifted, control hidden or disabled).
    virtual void Release() = 0;
    void Queue(glm::vec2 value) const;
    /// Applies hidden/alpha to every graphic of the control's tree.
    void ApplyVisibility();

    int pointer_ = kNoPointer;

private:
    bool hidden_ = false;
};

} // namespace quillmere::platform
