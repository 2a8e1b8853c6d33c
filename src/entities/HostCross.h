#pragma once

#include "platform/Component.h"

namespace quillmere {

/// The Host's rotating cross. Its behaviour comes with the Host; for now it
/// is only a component that templates can carry.
class HostCross final : public platform::Component {};

} // namespace quillmere
