#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/UiGraphic.h"

#include <glm/vec4.hpp>

namespace quillmere::platform {

class UiRect;

/// A direction of menu navigation on screen (up is towards the top).
enum class MoveDirection { Left, Right, Up, Down };

/// The look of a control as its tint shows it.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// Base of the controls that take focus and react to the pointer (button,
/// slider, toggle). It tints its target graphic (by default the first graphic
/// on its object) for its state: disabled when not interactable, pressed
/// while held, highlighted while the pointer is over it or it has the focus.
/// Derived classes that override a pointer event call the base first.
class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.85f, 0.85f, 0.95f, 1.0f};
    glm::vec4 pressedColor{0.65f, 0.65f, 0.75f, 1.0f};
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 0.5f};
    ComponentRef<UiGraphic> targetGraphic;

    void SetInteractable(bool on);
    /// Active, enabled and interactable: the focus can move here.
    bool IsNavigable() const;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    bool focused() const;
    SelectionState CurrentState() const;
    glm::vec4 CurrentTint() const;
    /// Sets the target graphic's tint for the current state (the canvas also
    /// does this before drawing, so direct writes to `interactable` show).
    void RefreshTint();
    UiGraphic* graphic() const;
    UiRect* rect() const;

    /// Enter, Space or the gamepad's South button while focused.
    virtual void OnSubmit() {}
    /// A navigation key while focused; true when the control used it itself
    /// (a slider's left and right), false to move the focus.
    virtual bool OnMove(MoveDirection direction) { return false; }

    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    template <class T>
    static void DescribeSelectable(FieldSet<T>& f) {
        f.Add("interactable", &Selectable::interactable).Add("normalColor", &Selectable::normalColor);
        f.Add("highlightedColor", &Selectable::highlightedColor).Add("pressedColor", &Selectable::pressedColor);
        f.Add("disabledColor", &Selectable::disabledColor).Add("targetGraphic", &Selectable::targetGraphic);
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace quillmere::platform
