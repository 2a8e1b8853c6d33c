#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

/// What a binding slot accepts: a key or mouse button, a gamepad button
/// (triggers included), or a gamepad stick (the d-pad counts as one).
enum class BindingKind : std::uint8_t { Key, GamepadButton, GamepadStick };

/// One place the player can bind a control to: an action of the "Player" map
/// and a slot of it ("keyboard", "keyboard2", "gamepad", or a part of a
/// composite: "up", "down", "left", "right", and a second key of each:
/// "up2"...).
struct BindingSlot final {
    std::string action;
    std::string name;
    BindingKind kind = BindingKind::Key;
    /// The composite part the slot feeds ("up"...), empty for a plain
    /// binding. A part may have a second key ("up2"): both move it.
    std::string part;
    /// The shipped binding this slot replaces; empty for a slot the player's
    /// layer adds (a second key, the flashlight's key).
    std::string shippedId;
    /// The control the slot has when the player chose none ("" for none).
    std::string defaultPath;
    /// Interactions given to a binding the layer adds.
    std::string interactions;
    /// The control the slot has now ("" for none).
    std::string path;

    /// "Interact/keyboard": how the store names the slot.
    std::string Key() const { return action + "/" + name; }
    bool isDefault() const { return path == defaultPath; }
    bool isPart() const { return !part.empty(); }
};

} // namespace quillmere
