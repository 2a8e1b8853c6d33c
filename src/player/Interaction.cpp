/*
 * Carries out what happens when the player uses an object. InteractionRespone refreshes the
 * instance pointers, lets Respond choose a handler by interactionType, and then fires the
 * animation and counts the use. Handlers report broken content by throwing, and the one catch in
 * InteractionRespone ends that use. Two pieces of state shape later uses: stop marks the once-only
 * part as spent, and timesInteracted opens the concealed responses. Items move through Inventory,
 * while escapes and complaints go through Player.
 */
#include "player/Interaction.h"

#include "content/Furniture.h"
#include "entities/Entities.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "player/InteractionDetector.h"
#include "player/Inventory.h"
#include "player/Pickup.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/PanelManager.h"
#include "world/Chest.h"
#include "world/MapManager.h"
#include "world/RandomFurniture.h"
#include "world/Randomizer.h"

#include <stdexcept>

namespace quillmere {

namespace {

// Indexes into the audio manager's effect list.
constexpr int kSoundSearch = 3; // looting (random pitch), chests, the bookshelf
constexpr int kSoundHide = 4;
constexpr int kSoundMissing = 5; // with the player's complaint, random pitch

// The concealed responses fire on the 23rd use: the count is raised after
// the response, so it reads 22 then.
constexpr std::int32_t kConcealedUse = 22;

AudioManager* Audio() { return AudioManager::Instance(); }

void PlaySound(int index) {
    if (AudioManager* audio = Audio()) audio->PlaySound(index);
}

void PlaySoundWithRPitch(int index) {
    if (AudioManager* audio = Audio()) audio->PlaySoundWithRPitch(index);
}

} // namespace

const std::vector<std::string>& Interaction::MissingItemsLines() {
    static const std::vector<std::string> lines{"I think that something is missing...", "Still need something more"};
    return lines;
}

void Interaction::Describe(platform::FieldSet<Interaction>& f) {
    f.Add("interactionType", &Interaction::interactionType).Add("stop", &Interaction::stop);
}

void Interaction::Start() { TakeInstances(); }

// Runs at Start and again before each response; it fills only pointers that are still null, so an
// instance that appears later is still found.
void Interaction::TakeInstances() {
    if (!inventory) inventory = Inventory::Instance();
    if (!player) player = Player::Instance();
    if (!entities) entities = Entities::Instance();
}

void Interaction::OnDestroy() {
    // The detector normally drops an interaction when its collider leaves,
    // but the player's selection is a plain pointer: clear every trace so a
    // picked-up item or a removed chest cannot be used after it is gone.
    Player* live = Player::Instance();
    if (!live) return;
    // The selection is cleared only when it is this object; another object's selection stays.
    if (live->closestInteract == this) live->closestInteract = nullptr;
    if (InteractionDetector* detector = live->detector.get()) detector->Forget(this);
}

void Interaction::InteractionRespone() {
    TakeInstances();
    try {
        Respond();
    } catch (const std::exception& error) {
        // Broken content (an empty loot table, a missing component): the
        // response is abandoned where it failed, the game goes on.
        platform::Log::Error("Interaction \"" + gameObject().name() + "\" failed: " + error.what());
        // Leaves before the count is raised, so a failed use does not count and the next one sees
        // the same timesInteracted.
        return;
    }
    if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("interact");
    timesInteracted += 1;
}

void Interaction::Respond() {
    switch (interactionType) {
    case InteractionType::DebugLog: platform::Log::Info("Interacted with " + gameObject().name()); break;
    case InteractionType::Loot: Loot(); break;
    case InteractionType::OpenAutomat:
        if (PanelManager* panels = PanelManager::Instance()) panels->SwitchPanel(1);
        break;
    case InteractionType::Pickup: PickupItem(); break;
    case InteractionType::Chest: OpenChest(); break;
    case InteractionType::Pentagram: Pentagram(); break;
    case InteractionType::Hide: Hide(); break;
    case InteractionType::Bookshelf: Bookshelf(); break;
    case InteractionType::Ladder: Ladder(); break;
    case InteractionType::BackyardPortal: Escape(EscapeCutscene::BackyardPortal); break;
    case InteractionType::Angel: Angel(); break;
    case InteractionType::Painting: Painting(); break;
    case InteractionType::CursedPlace: CursedPlace(); break;
    }
}

namespace {

// Throws rather than returning null, so callers can use the reference unchecked;
// InteractionRespone catches it.
const Furniture& FurnitureOf(const platform::GameObject& object) {
    const RandomFurniture* spot = object.GetComponent<RandomFurniture>();
    if (!spot) throw std::runtime_error("no RandomFurniture on the object");
    if (!spot->currentFurniture) throw std::runtime_error("the furniture spot has no kind");
    return *spot->currentFurniture;
}

const Item* DrawLoot(const Furniture& furniture) {
    return Randomizer::BasedOnWeight(furniture.loot, 0.2f).get();
}

} // namespace

void Interaction::Loot() {
    if (stop) return;
    // Both the furniture lookup and the draw come before stop is set, so a spot that throws here
    // is not used up.
    const Furniture& furniture = FurnitureOf(gameObject());
    const Item* item = DrawLoot(furniture); // drawn before the chance, found or not
    stop = true;
    const int r = platform::Random::Range(1, 101);
    if (inventory) {
        // The comparison is strict: with lootChances 50, a roll of 49 finds the item and a roll of
        // 50 shows "Nothing".
        if (r < furniture.lootChances) inventory->AddItem(item);
        else inventory->ViewItemOnList("Nothing");
    }
    // The size test guards index 2; a shorter stats list is left alone.
    if (player && player->stats.size() > 2) player->stats[2] += 1;
    PlaySoundWithRPitch(kSoundSearch);
    if (entities) entities->HappyFace(false);
}

void Interaction::PickupItem() {
    if (stop) return;
    // Set before the lookup, unlike in Loot: an object without a Pickup is used up by its first,
    // failed attempt.
    stop = true;
    Pickup* pickup = gameObject().GetComponent<Pickup>();
    if (!pickup) throw std::runtime_error("no Pickup on the object");
    // The item is handed over before Break is called on the pickup that refers to it.
    if (inventory) inventory->AddItem(pickup->item.get());
    pickup->Break();
}

void Interaction::OpenChest() {
    Chest* chest = gameObject().GetComponent<Chest>();
    if (!chest) throw std::runtime_error("no Chest on the object");
    // Opened guards the chest here, not stop. Using an opened chest again makes no sound but still
    // counts as a use.
    if (chest->Opened) return;
    PlaySound(kSoundSearch);
    chest->OpenChest();
}

void Interaction::Pentagram() {
    // Both items are needed and one of each is spent. Once stop is set, a further use ends in the
    // complaint below, even with new items in hand.
    if (inventory && Holds(inventory->plushBear.get()) && Holds(inventory->knife.get()) && !stop) {
        stop = true;
        inventory->DeleteItem(inventory->knife.get());
        inventory->DeleteItem(inventory->plushBear.get());
        Escape(EscapeCutscene::Pentagram);
    } else {
        MissingItems();
    }
}

// Does not touch stop, so a hiding place can be used again and again.
void Interaction::Hide() {
    if (player) player->Hide();
    PlaySound(kSoundHide);
}

void Interaction::Bookshelf() {
    if (!stop) {
        const int r = platform::Random::Range(1, 101);
        // A fifth is taken off: insane 50 gives a reduction of 10. The search is used up whatever
        // the roll.
        if (r < 50 && player) player->ReduceInsane(player->insane / 5);
        PlaySound(kSoundSearch);
        stop = true;
    }
    // Outside the stop test, because the first use has already set stop. The count equals 22 for
    // one successful use only; if the book is held at that moment, the chance on this object
    // passes.
    if (timesInteracted == kConcealedUse && inventory && !Holds(inventory->book.get())) HandOutLoot();
}

// Same pattern as Pentagram with a single item: stop is set and the ladder taken before the escape
// starts.
void Interaction::Ladder() {
    if (inventory && Holds(inventory->ladder.get()) && !stop) {
        stop = true;
        inventory->DeleteItem(inventory->ladder.get());
        Escape(EscapeCutscene::Ladder);
    } else {
        MissingItems();
    }
}

void Interaction::Angel() {
    // Needs the lighter in hand and no crucifix, while Painting needs the book and no lighter.
    // CursedPlace in turn asks for all three.
    if (timesInteracted == kConcealedUse && inventory && !Holds(inventory->crucifix.get()) &&
        Holds(inventory->lighter.get())) {
        HandOutLoot();
    }
}

void Interaction::Painting() {
    if (timesInteracted == kConcealedUse && inventory && !Holds(inventory->lighter.get()) &&
        Holds(inventory->book.get())) {
        // If the draw throws, stop stays false and the count stays at 22, so the next use tries
        // again.
        HandOutLoot();
        stop = true;
    }
}

void Interaction::CursedPlace() {
    if (!inventory || !Holds(inventory->book.get()) || !Holds(inventory->lighter.get()) ||
        !Holds(inventory->crucifix.get())) {
        return;
    }
    // The quest items stay in the inventory: the next run is the nostalgia
    // level on its own.
    if (MapManager* maps = MapManager::Instance()) {
        // The choice of level is written before Escape is called, so it is in place for whatever
        // the escape sets off.
        maps->currentMode = nullptr;
        maps->choosedLvl = maps->nostalgia.get();
        maps->isMode = false;
        maps->currentIndex = 0;
    }
    Escape(EscapeCutscene::BackyardPortal);
}

void Interaction::Escape(EscapeCutscene type) {
    if (player) player->Escape(type);
}

// Does not touch stop; a caller that wants the object used up sets it itself.
void Interaction::HandOutLoot() {
    const Item* item = DrawLoot(FurnitureOf(gameObject()));
    if (inventory) inventory->AddItem(item);
}

void Interaction::MissingItems() {
    if (player) player->Speak(MissingItemsLines());
    PlaySoundWithRPitch(kSoundMissing);
}

// An unset item reference counts as not held. A test for having it then fails, while a test for
// lacking it passes.
bool Interaction::Holds(const Item* item) const { return inventory && item && inventory->HasItem(item); }

} // namespace quillmere
