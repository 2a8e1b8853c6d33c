#pragma once

#include "content/Furniture.h"
#include "platform/Component.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <vector>

namespace quillmere {

/// A furniture spot: picks one furniture kind when it is created and takes
/// that kind's looks, collider, shadow, name and interaction kind when it
/// starts (for a spot in a room: the first time the room is active). The
/// Loot interaction reads currentFurniture's loot table.
class RandomFurniture final : public platform::Component {
public:
    /// Kinds this spot can become, most likely first. Must not be empty.
    std::vector<platform::RecordRef<Furniture>> furnitures;
    /// Not read by any behaviour.
    bool sideview = false;
    /// The kind that stands for an empty place: a spot that becomes it removes itself.
    platform::RecordRef<Furniture> empty;
    /// Rename the spot's object to the kind's indexName (the interaction prompt shows it).
    bool changeName = true;
    /// The first child's 2D light takes the spot's sprite as its cookie.
    bool lightImprover = false;
    /// Shown exactly when the kind has hasShadow.
    platform::ObjectRef shadow;

    /// The chosen kind; null only for a spot configured without kinds.
    const Furniture* currentFurniture = nullptr;
    /// The spot's own renderer and collider, cached on creation.
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::BoxCollider2D* box = nullptr;

    static void Describe(platform::FieldSet<RandomFurniture>& f);

    /// Dresses the spot as the given kind, or as currentFurniture when none
    /// is given: name, collider, a random sprite of the kind, interaction
    /// kind, light cookie, shadow and a 49 % mirror for kinds with
    /// randomFacing. A spot that becomes its empty kind is removed at the end
    /// of the frame (the dressing still runs).
    void UpdateObject(const Furniture* kind = nullptr);

protected:
    /// Caches the renderer and collider and draws the kind (kind i with
    /// probability 0.81^i x 0.19, kind 0 also taking the 0.81^n of no success).
    void Awake() override;
    void Start() override;
};

} // namespace quillmere
