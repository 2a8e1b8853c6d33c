#pragma once

#include <stdexcept>
#include <string>

namespace quillmere::platform {

/// An input action set, binding path or input recording that cannot be used.
/// The message names what is wrong and where (map, binding index, action, path,
/// or file and line).
class InputSetupError final : public std::runtime_error {
public:
    explicit InputSetupError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace quillmere::platform
