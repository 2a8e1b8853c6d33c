#pragma once

#include "content/EscapeCutscene.h"
#include "content/InteractionType.h"
#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

class Entities;
class Inventory;
class Player;
struct Item;

/// Something in the house the player can use: furniture to search, an item
/// lying on the floor, a chest, the vending machine, a hiding place, an
/// escape. The player's InteractionDetector lists it while it overlaps the
/// player's interaction area; the interact action runs InteractionRespone.
///
/// Hooks: the first frame (Start) takes the live inventory, player and
/// director; OnDestroy takes the object out of the player's reach, so that
/// a picked-up item or a removed chest is never used again.
class Interaction final : public platform::Component {
public:
    /// The lines the player mutters when an escape lacks its items.
    static const std::vector<std::string>& MissingItemsLines();

    /// Which response runs; furniture spots overwrite it with their kind's.
    InteractionType interactionType = InteractionType::DebugLog;
    /// The once-only part of the response is used up; never reset.
    bool stop = false;
    Inventory* inventory = nullptr; ///< taken on the first frame
    Player* player = nullptr;       ///< taken on the first frame
    Entities* entities = nullptr;   ///< taken on the first frame
    /// Responses run so far on this object; raised after each response, so
    /// the checks against 22 hold on the 23rd use.
    std::int32_t timesInteracted = 0;

    static void Describe(platform::FieldSet<Interaction>& f);

    /// Not used up (the player's prompt shows the name only then).
    bool CanInteract() const { return !stop; }
    void ChangeInteractionType(InteractionType index) { interactionType = index; }
    /// Runs the response of the current kind, then triggers "interact" on
    /// the object's animator (if any) and counts the use. A used-up object
    /// still runs (and counts); each kind decides what "used up" means.
    void InteractionRespone();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void TakeInstances();
    void Respond();
    void Loot();
    void PickupItem();
    void OpenChest();
    void Pentagram();
    void Hide();
    void Bookshelf();
    void Ladder();
    void Angel();
    void Painting();
    void CursedPlace();
    void Escape(EscapeCutscene type);
    /// One item of the furniture's loot, added with no chance test.
    void HandOutLoot();
    /// The player complains that an item is missing.
    void MissingItems();
    bool Holds(const Item* item) const;
};

} // namespace quillmere
