/*
 * Turns an action into the text a key hint prints. CurrentDevice reduces the input system's last
 * used device to keyboard, gamepad or none. ForAction then walks the action's bindings, names
 * those on that device through BindingName, sorts them, drops repeats and joins the rest. No
 * result is kept between calls, so each call reads the bindings as they stand; an empty string
 * means there is nothing to show.
 */
#include "player/KeyNames.h"

#include "player/ControlNames.h"

#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Application.h"
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace quillmere {

namespace {

using platform::DeviceKind;

// Must agree with CurrentDevice, which reports mouse input as Keyboard: without the Mouse case
// here, an action bound to a mouse button would lose that name.
bool OnDevice(DeviceKind kind, KeyNames::Device device) {
    switch (device) {
    case KeyNames::Device::Keyboard: return kind == DeviceKind::Keyboard || kind == DeviceKind::Mouse;
    case KeyNames::Device::Gamepad: return kind == DeviceKind::Gamepad;
    case KeyNames::Device::None: return false;
    }
    return false;
}

/// Keys first, then mouse buttons: "Space / RMB", not "RMB / Space".
int DeviceOrder(DeviceKind kind) { return kind == DeviceKind::Mouse ? 1 : 0; }

// Returns an empty string when no control of the binding is on the device; ForAction skips such
// bindings.
std::string BindingName(const platform::InputActionBinding& binding, KeyNames::Device device) {
    if (binding.isComposite) {
        // up, left, down, right: the order the keys sit in on the keyboard (W A S D).
        constexpr std::array order{platform::InputActionBinding::Part::Up, platform::InputActionBinding::Part::Left,
                                   platform::InputActionBinding::Part::Down, platform::InputActionBinding::Part::Right};
        std::string joined;
        // Looping over directions first makes the text independent of the stored order: parts kept
        // as W, S, A, D still read "W A S D".
        for (const auto part : order) {
            for (const auto& piece : binding.parts) {
                if (piece.part != part || !OnDevice(piece.control.device(), device)) continue;
                if (!joined.empty()) joined += ' ';
                joined += KeyNames::ShortName(piece.control);
            }
        }
        return joined;
    }
    if (binding.control && OnDevice(binding.control->device(), device)) return KeyNames::ShortName(*binding.control);
    return {};
}

// A composite is sorted by its first part alone.
DeviceKind BindingDevice(const platform::InputActionBinding& binding) {
    if (binding.isComposite) return binding.parts.empty() ? DeviceKind::None : binding.parts.front().control.device();
    return binding.control ? binding.control->device() : DeviceKind::None;
}

} // namespace

KeyNames::Device KeyNames::CurrentDevice() {
    // On a phone layout the mouse gives no hints, but a key press or gamepad input still brings
    // them up.
    const bool phoneLayout = platform::Application::isMobile() || platform::UiEventSystem::Instance().mouseAsTouch();
    switch (platform::InputSystem::Instance().lastUsedDevice()) {
    case DeviceKind::Gamepad: return Device::Gamepad;
    case DeviceKind::Keyboard: return Device::Keyboard;
    case DeviceKind::Mouse: return phoneLayout ? Device::None : Device::Keyboard;
    case DeviceKind::None: return phoneLayout ? Device::None : Device::Keyboard;
    case DeviceKind::Joystick:
    case DeviceKind::OnScreen:
    case DeviceKind::Touchscreen: return Device::None;
    }
    return Device::None;
}

std::string KeyNames::ForAction(const platform::InputActionAsset& actions, std::string_view action, Device device) {
    if (device == Device::None) return {};
    // Comes after the None check, so touch gets no name for this action either.
    if (action == kSubmit) return device == Device::Gamepad ? "A" : "Enter";
    const platform::InputActionMap* map = actions.FindActionMap("Player");
    const platform::InputAction* found = map ? map->FindAction(action) : nullptr;
    if (!found) return {};
    std::vector<std::pair<int, std::string>> names;
    for (const platform::InputActionBinding& binding : found->bindings()) {
        std::string name = BindingName(binding, device);
        if (!name.empty()) names.emplace_back(DeviceOrder(BindingDevice(binding)), std::move(name));
    }
    // Stable, so bindings of equal rank keep their order: RMB, Space, E becomes Space, E, RMB.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Whole names are compared, so "W A S D" and a separate "W" both stay.
    std::vector<std::string> shown;
    std::string joined;
    for (const auto& [order, name] : names) {
        // Two bindings to one control (or both Shift keys) read as one.
        if (std::find(shown.begin(), shown.end(), name) != shown.end()) continue;
        shown.push_back(name);
        if (!joined.empty()) joined += " / ";
        joined += name;
    }
    return joined;
}

std::string KeyNames::ShortName(platform::DeviceControl control) { return ControlNames::Short(control); }

} // namespace quillmere
