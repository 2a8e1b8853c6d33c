#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerBindings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

class BindingRow;

/// The panel where the player binds their own controls. A row per action (a
/// row per part of a composite: "Walk up"...), a cell per slot; choosing a
/// cell waits for the next key, mouse button or gamepad control (Escape or the
/// gamepad's Select cancels, as does a tap on the prompt or a few seconds of
/// nothing). A control that another slot holds asks first, offering to swap
/// the two. Each row resets to its defaults, "Reset all" resets every slot.
/// Every change is stored and applied at once (PlayerBindings::Save).
class BindingsPanel final : public platform::Component {
public:
    /// Template of a row (a BindingRow), made under `list` once per row.
    platform::TemplateRef rowTemplate;
    platform::ObjectRef list;
    /// Shown while a control is awaited; `promptText` says for what.
    platform::ObjectRef prompt;
    platform::ComponentRef<platform::Text> promptText;
    /// Shown when the pressed control is in use: `conflictText`, Swap, Cancel.
    platform::ObjectRef conflict;
    platform::ComponentRef<platform::Text> conflictText;
    platform::ComponentRef<platform::Button> swapButton;
    /// Seconds of real time a capture waits for a control before it gives up.
    float captureTimeout = 6.0f;

    static void Describe(platform::FieldSet<BindingsPanel>& f);

    /// Starts waiting for a control for the slot (an index of PlayerBindings::slots()).
    void BeginCapture(int slot);
    /// Stops waiting, nothing changed.
    void CancelCapture();
    /// Binds the control to the slot being captured, or asks about a conflict.
    void Capture(const std::string& path);
    /// Resolves the conflict shown: the slot takes the control, the slot
    /// that held it takes the slot's old control.
    void Swap();
    /// Leaves the conflict shown unresolved, nothing changed.
    void CancelConflict();
    /// The slots of one row back to their defaults.
    void ResetRow(int row);
    void ResetAll();

    /// What the panel holds now (the live bindings with the player's changes).
    const PlayerBindings& bindings() const { return bindings_; }
    /// Slot being captured, or -1.
    int capturing() const { return capturing_; }
    /// Slot and control of the conflict shown, -1 and "" when none.
    int pendingSlot() const { return pendingSlot_; }
    const std::string& pendingPath() const { return pendingPath_; }
    /// The rows made, in order.
    const std::vector<BindingRow*>& rows() const { return rows_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Row {
        std::string label;
        std::string action;
        int slots[3] = {-1, -1, -1};
    };

    void BuildRows();
    void Refresh();
    void Commit();
    void EndCapture();
    void SetPrompt(bool shown);
    void ShowConflict(bool shown);
    /// The control pressed since capture began, or "".
    std::string PressedControl() const;
    platform::Button* CellOf(int slot) const;

    PlayerBindings bindings_;
    std::vector<Row> layout_;
    std::vector<BindingRow*> rows_;
    int capturing_ = -1;
    double captureInput_ = 0.0; ///< real time of the input update that began the capture
    float captureWaited_ = 0.0f;
    int pendingSlot_ = -1;
    int pendingOther_ = -1;
    std::string pendingPath_;
};

} // namespace quillmere
