/*
 * Picks the player's closest usable interaction on each update and fits four stretched edge
 * sprites around it. Update chooses the target, and Frame either places the edges or hides them
 * when there is no player, target or sprite.
 */
#include "player/ReachHighlight.h"

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Interaction.h"
#include "player/Player.h"

#include <array>

namespace quillmere {

void ReachHighlight::Describe(platform::FieldSet<ReachHighlight>& f) {
    f.Add("edges", &ReachHighlight::edges).Add("padding", &ReachHighlight::padding);
    f.Add("thickness", &ReachHighlight::thickness);
}

void ReachHighlight::Update() {
    const Player* player = Player::Instance();
    const Interaction* target = player ? player->closestInteract : nullptr;
    if (target && !target->CanInteract()) target = nullptr;
    Frame(target);
}

void ReachHighlight::Frame(const Interaction* target) {
    const platform::SpriteRenderer* sprite =
        target ? target->gameObject().GetComponentInChildren<platform::SpriteRenderer>() : nullptr;
    // A target without a sprite counts as not framed, so framed() agrees with what is drawn.
    framed_ = sprite ? target : nullptr;
    if (!sprite) {
        ShowEdges(false);
        return;
    }
    auto [low, high] = sprite->worldBounds();
    low -= glm::vec2(padding);
    high += glm::vec2(padding);
    const glm::vec2 middle = (low + high) * 0.5f;
    const glm::vec2 size = high - low;
    // An edge's sprite is one art pixel: kPixel world units across at scale 1.
    constexpr float kPixel = 1.0f / 16.0f;
    // Edges are centred on the box's sides, so the horizontal ones are longer by one thickness to
    // fill the corners.
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> placement{{
        {{middle.x, high.y}, {size.x + thickness, thickness}},
        {{middle.x, low.y}, {size.x + thickness, thickness}},
        {{low.x, middle.y}, {thickness, size.y}},
        {{high.x, middle.y}, {thickness, size.y}},
    }};
    for (std::size_t i = 0; i < edges.size() && i < placement.size(); ++i) {
        platform::GameObject* edge = edges[i].get();
        if (!edge) continue;
        edge->transform().SetPosition(placement[i].first);
        // Converts world units to scale: a sprite 1 unit wide grows to 1.25 with the default
        // padding, its top edge is 1.3125 long, and that gives a scale of 21.
        edge->transform().localScale = glm::vec3(placement[i].second / kPixel, 1.0f);
        if (!edge->activeSelf()) edge->SetActive(true);
    }
}

void ReachHighlight::ShowEdges(bool show) {
    for (platform::ObjectRef& edge : edges) {
        if (platform::GameObject* object = edge.get(); object && object->activeSelf() != show) object->SetActive(show);
    }
}

} // namespace quillmere
