#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <glm/vec2.hpp>

#include <vector>

namespace quillmere {

class Interaction;
class Player;

/// A faint frame around what the player would use now (the player's closest
/// interaction, when it can be used), so that furniture worth searching reads
/// even in an unlit room. The frame is four edge objects, each an unlit sprite
/// of one art pixel, stretched along the sides of the target's sprite.
class ReachHighlight final : public platform::Component {
public:
    /// Top, bottom, left and right, in that order.
    std::vector<platform::ObjectRef> edges;
    /// World units between the sprite's bounds and the frame.
    float padding = 0.125f;
    /// Thickness of an edge in world units (one art pixel).
    float thickness = 1.0f / 16.0f;

    static void Describe(platform::FieldSet<ReachHighlight>& f);

    /// The interaction framed now, or null.
    const Interaction* framed() const { return framed_; }

protected:
    void Update() override;

private:
    void Frame(const Interaction* target);
    void ShowEdges(bool show);

    const Interaction* framed_ = nullptr;
};

} // namespace quillmere
