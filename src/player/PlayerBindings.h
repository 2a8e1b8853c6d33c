#pragma once

#include "platform/input/DeviceControl.h"
#include "platform/input/InputBinding.h"
#include "player/BindingSlot.h"

#include <string>
#include <vector>

namespace quillmere {

class InputMaster;

/// The player's own bindings: a layer of choices over the shipped action set,
/// which itself never changes. Every action of the "Player" map has slots
/// (its shipped keyboard/mouse and gamepad bindings, each part of a composite,
/// and slots the layer adds: a second key for every button action, and F for
/// the flashlight, which ships with no key). A slot holds its default or the
/// player's control.
///
/// Only the slots that differ from their defaults are stored, as one JSON
/// object under kStoreKey ({"Interact/keyboard": "<Keyboard>/q", ...}; "" is
/// a slot the player cleared). A stored entry naming an unknown action or
/// slot, or a control that is not one or does not fit the slot, is logged by
/// name and ignored; the rest still applies.
///
/// Every InputMaster registers here while it lives; Save() applies the
/// bindings at once to all of them, so whatever reads a live binding table
/// (hints, the controls screen) shows the player's controls.
class PlayerBindings final {
public:
    static constexpr const char* kStoreKey = "bindingOverrides";

    /// The slots with their defaults, no choice of the player's.
    static PlayerBindings Defaults();
    /// The defaults with the choices kept in the preferences store.
    static PlayerBindings Load();

    const std::vector<BindingSlot>& slots() const { return slots_; }
    /// Index of the slot, or -1.
    int Find(const std::string& action, const std::string& name) const;
    /// Another slot (not `except`) that holds the same control, or -1. An
    /// empty path is never in use.
    int UserOf(const std::string& path, int except) const;

    void Set(int slot, const std::string& path);
    /// Exchanges the controls of two slots (resolving a conflict).
    void Swap(int a, int b);
    /// Every slot of the action back to its default.
    void ResetAction(const std::string& action);
    void ResetAll();

    /// Writes the choices to the store (flushed, so they survive a crash) and
    /// applies them to every live InputMaster.
    void Save() const;

    /// The shipped bindings of the "Player" map with these slots applied:
    /// a slot's control replaces its shipped binding's path, an emptied slot
    /// removes the binding, an added slot with a control appends one.
    std::vector<platform::InputBinding> Apply(const std::vector<platform::InputBinding>& shipped) const;
    /// Sets these bindings on one InputMaster's live table.
    void ApplyTo(InputMaster& master) const;

    /// Whether the control can be kept in a slot of that kind.
    static bool Fits(BindingKind kind, platform::DeviceControl control);
    /// Whether pressing the control while a slot of that kind waits binds it.
    /// Escape (and the gamepad's Select) cancel instead, and the left mouse
    /// button stays the pointer's: it presses the menus' and HUD's buttons.
    static bool Capturable(BindingKind kind, platform::DeviceControl control);

    // Live InputMasters ---------------------------------------------------
    /// Called by InputMaster: applies the stored bindings and tracks it.
    static void Register(InputMaster& master);
    static void Unregister(InputMaster& master);
    /// While a control is being captured the game's actions must not hear
    /// it (Escape would pause, Tab open the bag): true disables every live
    /// InputMaster that is enabled, false enables those again.
    static void SuspendLive(bool suspend);

private:
    std::vector<BindingSlot> slots_;
};

} // namespace quillmere
