#pragma once

#include "platform/Component.h"

namespace quillmere {

/// A harmless practice projectile of a testing area. Its behaviour comes with
/// the hazards; for now it is only a component that templates can carry.
class TestingAreaBullet final : public platform::Component {};

} // namespace quillmere
