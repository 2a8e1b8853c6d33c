#pragma once

#include <string_view>

namespace quillmere::platform {

/// Whether two names from input files match with case ignored ("leftStick" is
/// "LeftStick"), as device, control and composite part names are compared.
/// ASCII only: the names are plain identifiers.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace quillmere::platform
