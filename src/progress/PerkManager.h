#pragma once

#include "content/Perk.h"
#include "content/SceneIndex.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SingleInstance.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <vector>

namespace quillmere {

class Entities;
class Flashlight;
class MapManager;
class PerkSlot;
class Player;
struct Stat;

/// The perk collection (owned and not owned), the menu's collection view and
/// slot row (3 slots, 4 with the bought slot), equipping and un-equipping,
/// and applying the equipped perks once when a run starts.
///
/// Travels from one menu visit to the next: a newcomer in the menu scene
/// replaces the surviving instance, a newcomer elsewhere destroys itself. So
/// every menu visit starts with empty slots and perks not yet applied.
class PerkManager final : public platform::Component {
public:
    static PerkManager* Instance();
    /// Travels from one menu visit to the next.
    using Single = platform::SingleInstance<PerkManager, kMenuVisitLifetime>;

    /// Every perk of the game (configured); a perk's position here is its
    /// identity in the save record.
    std::vector<platform::RecordRef<Perk>> perksList;
    /// Owned perks in acquisition order (ascending list order after a load).
    std::vector<const Perk*> ownedPerks;
    /// The perks of perksList not owned, in list order; rebuilt by UpdatePerkIcons.
    std::vector<const Perk*> dontOwnedPerks;
    /// The fourth slot has been bought.
    bool AdditionalPerkSlot = false;

    /// The slot row, in row order, and the slots' objects (parallel).
    std::vector<platform::Handle<PerkSlot>> perkSlots;
    std::vector<platform::Handle<platform::GameObject>> slotTransforms;
    /// One base (holder) per owned perk in the collection view, in ownedPerks order.
    std::vector<platform::Handle<platform::GameObject>> baseTransforms;

    /// The perk last selected in the collection view, and its icon.
    const Perk* currentViewPerk = nullptr;
    platform::Handle<platform::GameObject> currentViewTransform;

    // Configured view.
    platform::ComponentRef<platform::Text> perkNameTitle;
    platform::ComponentRef<platform::Text> perkDescriptionText;
    platform::TemplateRef baseSlotPrefab;
    platform::TemplateRef perkIconPrefab;
    platform::TemplateRef perkSlotPrefab;
    /// Parent of the bases; missing on an instance without views.
    platform::ObjectRef contentsObject;
    /// Parent of the slots.
    platform::ObjectRef slotContentsObject;

    /// The equipped perks have been applied (once per instance).
    bool perksActivated = false;

    /// Rebuilds the slot row (empty slots: every perk is un-equipped),
    /// dontOwnedPerks and the collection view.
    void UpdatePerkIcons();
    /// Makes one uniformly drawn not-owned perk owned and rebuilds the views.
    void OwnRandomPerk();
    /// Shows a perk in the viewer and remembers it for EquipPerk.
    void SetCurrentPerk(const Perk* perk);
    void SetCurrentTransform(platform::GameObject* transform);
    /// Moves the selected icon into the first empty slot and equips its perk.
    /// Does nothing when every slot is full or nothing is selected.
    void EquipPerk();
    /// Puts the icon of a slot back into the collection (the slot keeps its
    /// perk; RemovePerk clears it). Does nothing when the slot holds no icon.
    void MovePerk(platform::GameObject* transform);
    void RemovePerk(int slotIndex);
    /// Applies the equipped perks to the run's player, flashlight, entity
    /// director and mode holder, slot by slot and stat by stat in order. Only
    /// the first call of an instance does anything.
    void GoPerks();
    /// GoPerks on the given targets (any may be null: its stats are logged
    /// and skipped). Also only once per instance.
    void GoPerks(Player* player, Flashlight* flashlight, Entities* entities, MapManager* mapManager);
    /// Positions in perksList of the owned perks, ascending.
    std::vector<std::int32_t> PerksToList() const;

    /// Applies one stat (unknown types are ignored). A target that is missing
    /// is logged and the stat skipped.
    static void ApplyStat(const Stat& stat, Player* player, Flashlight* flashlight, Entities* entities,
                          MapManager* mapManager);

    static void Describe(platform::FieldSet<PerkManager>& f);

protected:
    void Awake() override;
    /// The live instance loads the owned perks and the bought slot from the
    /// save record, then, with a collection view, builds the views.
    void Start() override;

private:
    /// The perks at the given positions, in the given order; positions
    /// outside perksList and repeats are skipped.
    std::vector<const Perk*> ListToPerks(const std::vector<std::int32_t>& positions) const;
    /// The perk of every slot in row order (null for an empty slot).
    std::vector<const Perk*> WearedPerks() const;
    bool HaveEmptyPerkSlots() const;
    /// The object of the first slot without a perk, or null.
    platform::GameObject* GetEmptySlot() const;
    void BuildSlotRow();
    void BuildCollection();

    /// What each slot holds, kept here as well so that the equipped perks
    /// still reach the run when the slot row stayed behind in the menu scene.
    std::vector<const Perk*> worn_;
};

} // namespace quillmere
