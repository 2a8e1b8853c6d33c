/*
 * Lets the player rebind controls in a list of rows built from the binding slots. A click on a
 * cell starts a capture; Update then polls the devices and hands the first fitting control to
 * Capture, which stores it or, if another slot uses it, holds it back for Swap or CancelConflict.
 * capturing_ and the pending fields carry this state as indexes into bindings_.slots(), with -1
 * for none. Menu keys and live game bindings are suspended during a capture, and EndCapture gives
 * them back, so every way out of a capture must go through it.
 */
#include "shell/BindingsPanel.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "player/ControlNames.h"
#include "shell/BindingRow.h"

#include <glm/geometric.hpp>

namespace quillmere {

namespace {

using platform::DeviceControl;

/// Column of a slot in its row: first key (or the part's), second key,
/// gamepad; -1 for a further slot, which the panel has no column for.
int Column(const BindingSlot& slot) {
    // For a part named "up", the slot "up" goes to column 0 and "up2" to column 1.
    if (slot.isPart()) return slot.name == slot.part ? 0 : slot.name == slot.part + "2" ? 1 : -1;
    if (slot.name == "keyboard") return 0;
    if (slot.name == "keyboard2") return 1;
    if (slot.name == "gamepad") return 2;
    return -1;
}

bool IsPart(const BindingSlot& slot) { return slot.isPart(); }

std::string WhatToPress(BindingKind kind) {
    switch (kind) {
        case BindingKind::Key: return "Press a key or mouse button";
        case BindingKind::GamepadButton: return "Press a gamepad button";
        case BindingKind::GamepadStick: return "Push a stick or the d-pad";
    }
    return {};
}

std::string SlotLabel(const BindingSlot& slot) {
    return IsPart(slot) ? ControlNames::Part(slot.action, slot.part) : ControlNames::Action(slot.action);
}

} // namespace

void BindingsPanel::Describe(platform::FieldSet<BindingsPanel>& f) {
    f.Add("rowTemplate", &BindingsPanel::rowTemplate).Add("list", &BindingsPanel::list);
    f.Add("prompt", &BindingsPanel::prompt).Add("promptText", &BindingsPanel::promptText);
    f.Add("conflict", &BindingsPanel::conflict).Add("conflictText", &BindingsPanel::conflictText);
    f.Add("swapButton", &BindingsPanel::swapButton).Add("captureTimeout", &BindingsPanel::captureTimeout);
}

void BindingsPanel::Awake() {
    // Loaded before the rows are built, since BuildRows lays them out from the slots.
    bindings_ = PlayerBindings::Load();
    BuildRows();
}

void BindingsPanel::OnEnable() {
    // Another panel, or another launch, may have changed them meanwhile.
    bindings_ = PlayerBindings::Load();
    SetPrompt(false);
    ShowConflict(false);
    Refresh();
}

void BindingsPanel::OnDisable() {
    // Closing the panel in the middle of a capture has to lift the suspension, or the menu keys
    // and the game's bindings would stay off.
    if (capturing_ >= 0) EndCapture();
    pendingSlot_ = pendingOther_ = -1;
    pendingPath_.clear();
}

void BindingsPanel::BuildRows() {
    // Parts of a composite get a row each (with its second key); an
    // action's other slots share one.
    const std::vector<BindingSlot>& slots = bindings_.slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const BindingSlot& slot = slots[i];
        Row* row = nullptr;
        for (Row& existing : layout_) {
            // The action alone is not enough, as the parts of one action need separate rows. A row
            // is added only when none matches, so at most one is found.
            if (existing.action == slot.action && existing.label == SlotLabel(slot)) row = &existing;
        }
        if (!row) {
            layout_.push_back({SlotLabel(slot), slot.action, {-1, -1, -1}});
            // Points into layout_, whose elements a later push_back may move, so it is used within
            // this pass only.
            row = &layout_.back();
        }
        const int column = Column(slot);
        // The first slot to claim a column keeps it. A slot with no column, or one that comes too
        // late, gets no cell but stays in bindings_.
        if (column >= 0 && row->slots[column] < 0) row->slots[column] = static_cast<int>(i);
    }
    const platform::Prototype* prototype = rowTemplate.get();
    if (!prototype || !list) {
        platform::Log::Error("BindingsPanel: no row template or list to put the rows in");
        // layout_ is filled by now while rows_ is still empty, which is why loops over both stop
        // at the shorter one.
        return;
    }
    platform::Engine& engine = platform::Engine::Current();
    for (std::size_t r = 0; r < layout_.size(); ++r) {
        platform::GameObject& made = engine.Instantiate(*prototype, list.get());
        made.SetName("Row_" + layout_[r].label);
        BindingRow* row = made.GetComponent<BindingRow>();
        if (!row) {
            platform::Log::Error("BindingsPanel: the row template has no BindingRow");
            return;
        }
        // One row is added per pass, in order, so rows_[r] belongs to layout_[r]; skipping a row
        // instead of returning above would break that.
        rows_.push_back(row);
        if (row->label) row->label->SetText(layout_[r].label);
        const int rowIndex = static_cast<int>(r);
        for (int c = 0; c < BindingRow::kCells; ++c) {
            platform::Button* cell = row->Cell(c);
            if (!cell) continue;
            const int slot = layout_[r].slots[c];
            // A column without a slot is hidden; its click handler would carry -1, which
            // BeginCapture refuses.
            cell->gameObject().SetActive(slot >= 0);
            // The button keeps a handle instead of this, so a click after the panel is gone finds
            // null and does nothing.
            cell->onClick.push_back([panel = handle<BindingsPanel>(), slot] {
                if (BindingsPanel* live = panel.get()) live->BeginCapture(slot);
            });
        }
        if (row->reset) {
            row->reset->onClick.push_back([panel = handle<BindingsPanel>(), rowIndex] {
                if (BindingsPanel* live = panel.get()) live->ResetRow(rowIndex);
            });
        }
    }
}

void BindingsPanel::Refresh() {
    for (std::size_t r = 0; r < rows_.size() && r < layout_.size(); ++r) {
        for (int c = 0; c < BindingRow::kCells; ++c) {
            const int slot = layout_[r].slots[c];
            if (slot < 0) continue;
            const BindingSlot& s = bindings_.slots()[static_cast<std::size_t>(slot)];
            rows_[r]->ShowCell(c, capturing_ == slot ? "..." : ControlNames::Control(s.path));
        }
    }
}

void BindingsPanel::Commit() {
    bindings_.Save();
    Refresh();
}

platform::Button* BindingsPanel::CellOf(int slot) const {
    if (slot < 0) return nullptr; // an empty column is no slot's cell
    for (std::size_t r = 0; r < rows_.size() && r < layout_.size(); ++r) {
        for (int c = 0; c < BindingRow::kCells; ++c) {
            if (layout_[r].slots[c] == slot) return rows_[r]->Cell(c);
        }
    }
    return nullptr;
}

void BindingsPanel::SetPrompt(bool shown) {
    if (prompt) prompt->SetActive(shown);
}

void BindingsPanel::ShowConflict(bool shown) {
    if (conflict) conflict->SetActive(shown);
}

void BindingsPanel::BeginCapture(int slot) {
    // A second capture is refused while one is running; it would replace capturing_ under the
    // prompt already shown.
    if (slot < 0 || slot >= static_cast<int>(bindings_.slots().size()) || capturing_ >= 0) return;
    ShowConflict(false);
    // A new capture drops an unanswered conflict, so a later Swap cannot apply the old pair.
    pendingSlot_ = pendingOther_ = -1;
    pendingPath_.clear();
    capturing_ = slot;
    // The key or button that chose the cell went down in the input update
    // seen last: only a later one can give the answer.
    captureInput_ = platform::InputSystem::Instance().realtime();
    captureWaited_ = 0.0f;
    // Nothing else may hear the answer: not the menus (Escape would leave
    // the panel, Enter press a button) and not the game (Escape would resume).
    platform::UiEventSystem::Instance().keysSuspended = true;
    PlayerBindings::SuspendLive(true);
    const BindingSlot& s = bindings_.slots()[static_cast<std::size_t>(slot)];
    const std::string cancel = s.kind == BindingKind::Key ? "Escape cancels" : "Select or Escape cancels";
    if (promptText) promptText->SetText(WhatToPress(s.kind) + " for " + SlotLabel(s) + "\n" + cancel);
    SetPrompt(true);
    Refresh();
}

void BindingsPanel::EndCapture() {
    const int slot = capturing_;
    // Cleared before Refresh, which would otherwise go on showing "..." in this cell; the local
    // copy still finds the cell for the focus.
    capturing_ = -1;
    platform::UiEventSystem::Instance().keysSuspended = false;
    PlayerBindings::SuspendLive(false);
    SetPrompt(false);
    Refresh();
    // The focus goes back to the cell unless the conflict question is showing, which needs the
    // focus for its own button.
    if (platform::Button* cell = CellOf(slot); cell && !(conflict && conflict->activeSelf())) {
        platform::UiEventSystem::Instance().SetFocus(cell);
    }
}

void BindingsPanel::CancelCapture() {
    if (capturing_ >= 0) EndCapture();
}

void BindingsPanel::Capture(const std::string& path) {
    const int slot = capturing_;
    if (slot < 0) return;
    const BindingSlot& s = bindings_.slots()[static_cast<std::size_t>(slot)];
    const int other = bindings_.UserOf(path, slot);
    if (other < 0) {
        // Changes the bindings in memory only; Commit below saves them.
        bindings_.Set(slot, path);
        EndCapture();
        Commit();
        return;
    }
    pendingSlot_ = slot;
    pendingOther_ = other;
    pendingPath_ = path;
    const BindingSlot& holder = bindings_.slots()[static_cast<std::size_t>(other)];
    if (conflictText) {
        conflictText->SetText(ControlNames::Control(path) + " is already used by " + SlotLabel(holder) + ".\nSwap: " +
                              SlotLabel(holder) + " takes " + ControlNames::Control(s.path) + ".");
    }
    // Shown before EndCapture, which then sees it active and leaves the focus alone. EndCapture
    // does not touch the pending fields, so they last until the question is answered.
    ShowConflict(true);
    EndCapture();
    if (swapButton) platform::UiEventSystem::Instance().SetFocus(swapButton.get());
}

void BindingsPanel::Swap() {
    if (pendingSlot_ < 0) return;
    // A copy, not a reference, as the next line overwrites this path. If Jump has Space and Use
    // has E, capturing E for Jump and swapping leaves Jump on E and Use on Space.
    const std::string old = bindings_.slots()[static_cast<std::size_t>(pendingSlot_)].path;
    bindings_.Set(pendingSlot_, pendingPath_);
    bindings_.Set(pendingOther_, old);
    // Kept aside because CancelConflict clears pendingSlot_, and the focus is set once more after
    // Commit.
    const int slot = pendingSlot_;
    CancelConflict();
    Commit();
    if (platform::Button* cell = CellOf(slot)) platform::UiEventSystem::Instance().SetFocus(cell);
}

void BindingsPanel::CancelConflict() {
    const int slot = pendingSlot_;
    pendingSlot_ = pendingOther_ = -1;
    pendingPath_.clear();
    ShowConflict(false);
    // With nothing pending the slot is -1, CellOf returns null and the focus stays put, so
    // ResetRow and ResetAll can call this without checking.
    if (platform::Button* cell = CellOf(slot)) platform::UiEventSystem::Instance().SetFocus(cell);
}

void BindingsPanel::ResetRow(int row) {
    if (row < 0 || row >= static_cast<int>(layout_.size()) || capturing_ >= 0) return;
    CancelConflict();
    for (const int slot : layout_[static_cast<std::size_t>(row)].slots) {
        if (slot < 0) continue;
        const BindingSlot& s = bindings_.slots()[static_cast<std::size_t>(slot)];
        // A default taken by another slot meanwhile is handed over, as a
        // swap would, so no control ends up doing two things.
        const int other = bindings_.UserOf(s.defaultPath, slot);
        // Must come before the slot's own Set: s refers to that slot, whose path would by then be
        // the default. If Jump is on F with default Space and Use has taken Space, Use gets F and
        // Jump gets Space back.
        if (other >= 0) bindings_.Set(other, s.path);
        bindings_.Set(slot, s.defaultPath);
    }
    Commit();
}

void BindingsPanel::ResetAll() {
    if (capturing_ >= 0) return;
    CancelConflict();
    bindings_.ResetAll();
    Commit();
}

std::string BindingsPanel::PressedControl() const {
    const platform::InputSystem& input = platform::InputSystem::Instance();
    // Needs a running capture, since capturing_ is used as an index; Update checks this first.
    const BindingKind kind = bindings_.slots()[static_cast<std::size_t>(capturing_)].kind;
    // If several controls answer in the same update, the one with the lowest index wins.
    for (std::uint16_t i = 0; i < DeviceControl::Count(); ++i) {
        const DeviceControl control = DeviceControl::At(i);
        if (!PlayerBindings::Capturable(kind, control)) continue;
        // A stick counts by how far it is pushed: (0.6, 0) is enough, (0.3, 0.3) with a length of
        // about 0.42 is not. A button counts only in the update in which it goes down, so one held
        // since before does not answer.
        const bool pressed = control.isVector() ? glm::length(input.ControlValue(control)) >= 0.5f : input.WentDown(control);
        if (pressed) return control.Path();
    }
    return {};
}

void BindingsPanel::Update() {
    if (capturing_ < 0 || platform::InputSystem::Instance().realtime() <= captureInput_) return;
    static const DeviceControl escape = DeviceControl::Parse("<Keyboard>/escape");
    static const DeviceControl select = DeviceControl::Parse("<Gamepad>/select");
    const platform::InputSystem& input = platform::InputSystem::Instance();
    // Tested before PressedControl, so neither of the two can be captured as an answer; both
    // cancel, whichever kind of control is awaited.
    if (input.WentDown(escape) || input.WentDown(select)) {
        EndCapture();
        return;
    }
    const std::string pressed = PressedControl();
    if (!pressed.empty()) {
        // Puts the device in angle brackets, splitting at the first slash: "Keyboard/e" becomes
        // "<Keyboard>/e", and a further slash stays in the rest. This counts on the path having a
        // slash.
        Capture("<" + pressed.substr(0, pressed.find('/')) + ">" + pressed.substr(pressed.find('/')));
        return;
    }
    // Real time: the game is paused while the panel shows.
    captureWaited_ += platform::Time::unscaledDeltaTime();
    // Running out of time ends the capture as a cancel does: the slot keeps its control and
    // nothing is saved.
    if (captureWaited_ >= captureTimeout) EndCapture();
}

} // namespace quillmere
