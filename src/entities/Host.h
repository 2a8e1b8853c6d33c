#pragma once

#include "platform/Component.h"

namespace quillmere {

/// The boss that bursts out of its chest. Its behaviour comes with the Host;
/// for now it is only a component that templates can carry.
class Host final : public platform::Component {};

} // namespace quillmere
