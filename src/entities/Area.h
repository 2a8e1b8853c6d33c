#pragma once

#include "platform/Component.h"

namespace quillmere {

/// A fixed hazard acting on the player while they stand in it. Its behaviour
/// comes with the hazards; for now it is only a component that templates can carry.
class Area final : public platform::Component {};

} // namespace quillmere
