#pragma once

#include <cstdint>

namespace quillmere::platform {

/// How an action reacts to its controls. Value: follows the control that
/// drives it hardest, performed on every change to a non-zero value, canceled
/// back at zero. Button: performed on press (or as its interaction decides),
/// canceled on release. PassThrough: performed on every change of any control.
enum class InputActionType : std::uint8_t { Value, Button, PassThrough };

/// Where an action stands; a callback's context carries the phase it reports.
enum class InputActionPhase : std::uint8_t { Disabled, Waiting, Started, Performed, Canceled };

} // namespace quillmere::platform
