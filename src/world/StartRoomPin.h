#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <glm/vec2.hpp>

namespace quillmere {

/// Keeps its object on a spot of the house's start room, wherever the grid
/// put that room: the objectives note hangs on the start room's wall.
class StartRoomPin final : public platform::Component {
public:
    /// From the start room's origin, in world units.
    glm::vec2 offset{0.0f, 0.0f};

    static void Describe(platform::FieldSet<StartRoomPin>& f);

protected:
    void LateUpdate() override;
};

} // namespace quillmere
