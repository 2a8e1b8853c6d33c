/*
 * Reduces the reported value to one float, a vector to its length, and compares that with the
 * default press point.
 */
#include "platform/input/InputCallbackContext.h"

#include "platform/input/InputInteraction.h"

#include <glm/geometric.hpp>

namespace quillmere::platform {

bool InputCallbackContext::ReadValueAsButton() const { return ReadFloat() >= InputInteraction::kDefaultPressPoint; }

// A single axis keeps its sign, so -1 does not read as a pressed button.
float InputCallbackContext::ReadFloat() const { return isVector_ ? glm::length(value_) : value_.x; }

} // namespace quillmere::platform
