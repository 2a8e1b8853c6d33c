#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

namespace quillmere {

/// Keeps its object where the player stands. The director carries it: the
/// ghosts of a wave appear around the director's position and the Mimic's
/// shape, a child of the director, takes hold of the player there.
class FollowPlayer final : public platform::Component {
public:
    static void Describe(platform::FieldSet<FollowPlayer>&) {}

protected:
    /// Before the frame's updates (after the physics steps moved the player),
    /// and again after them, so whatever runs in between sees the player's place.
    void Update() override;
    void LateUpdate() override;

private:
    void Follow();
};

} // namespace quillmere
