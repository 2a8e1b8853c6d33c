/*
 * Turns a furniture spot into one concrete piece in two steps. Awake caches the renderer and
 * collider and rolls a kind into currentFurniture; Start then has UpdateObject copy that kind's
 * settings onto the object. A later UpdateObject call with another kind replaces the roll.
 */
#include "world/RandomFurniture.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Light2D.h"
#include "player/Interaction.h"
#include "world/Randomizer.h"

namespace quillmere {

void RandomFurniture::Describe(platform::FieldSet<RandomFurniture>& f) {
    f.Add("furnitures", &RandomFurniture::furnitures).Add("sideview", &RandomFurniture::sideview);
    f.Add("empty", &RandomFurniture::empty).Add("changeName", &RandomFurniture::changeName);
    f.Add("lightImprover", &RandomFurniture::lightImprover).Add("shadow", &RandomFurniture::shadow);
}

void RandomFurniture::Awake() {
    box = gameObject().GetComponent<platform::BoxCollider2D>();
    spriteRenderer = gameObject().GetComponent<platform::SpriteRenderer>();
    if (furnitures.empty()) {
        platform::Log::Error("Furniture spot \"" + gameObject().Path() + "\" has no furniture kinds");
        return;
    }
    const auto count = static_cast<std::int32_t>(furnitures.size());
    // A chance of 20 succeeds on draws 1 to 19. With three kinds the shares are about 0.72, 0.15
    // and 0.12: kind 0 has its own 0.19 plus the 0.53 of no success.
    currentFurniture = furnitures[static_cast<std::size_t>(Randomizer::ChooseHierarhy(20, count))].get();
}

void RandomFurniture::Start() { UpdateObject(); }

void RandomFurniture::UpdateObject(const Furniture* kind) {
    if (!kind) kind = currentFurniture;
    // Still null when Awake found no kinds; the object then keeps its authored state.
    if (!kind) return;
    currentFurniture = kind;

    if (empty && kind == empty.get()) platform::Engine::Current().Destroy(gameObject());
    if (changeName) gameObject().SetName(kind->indexName);
    if (box) {
        box->size = kind->size;
        box->offset = kind->offset;
        box->SetEnabled(kind->hasCollider);
    }

    platform::AssetRef<platform::Sprite> look;
    // Choice throws on an empty list, so that case is caught here and look stays empty.
    if (kind->sprite.empty())
        platform::Log::Error("Furniture kind \"" + kind->indexName + "\" has no sprite");
    else
        look = Randomizer::Choice(kind->sprite);
    if (spriteRenderer) spriteRenderer->SetSprite(look.asset);

    if (auto* interaction = gameObject().GetComponent<Interaction>())
        interaction->ChangeInteractionType(kind->interactIndex);
    if (lightImprover && gameObject().childCount() > 0) {
        // Reuses look instead of drawing again, so the cookie matches the sprite on show.
        if (auto* light = gameObject().child(0).GetComponent<platform::Light2D>()) light->cookie = look;
    }
    if (shadow) shadow->SetActive(kind->hasShadow);
    // Assigned either way, so dressing the spot again clears an old mirror. Kinds without
    // randomFacing use no random draw.
    if (spriteRenderer) spriteRenderer->flipX = kind->randomFacing && Randomizer::FiftyFifty();
}

} // namespace quillmere
