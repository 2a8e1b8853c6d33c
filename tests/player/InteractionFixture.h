/*
 * Builds the scene that the interaction tests share: a player with a trigger area, an inventory
 * with labels and four slots, and a set of items. Tests place objects in the area, let frames run
 * so that the detector notices them, and then either go through the player's selection or call the
 * interaction directly. Slots, furniture and inventory fields point at records that items_ and
 * kinds_ own, so an item is recognised by its address.
 */
#pragma once

#include "PlayerFixture.h"

#include <gmock/gmock.h>

#include "content/Furniture.h"
#include "content/Item.h"
#include "platform/ScriptedRandomSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "player/Interaction.h"
#include "player/InteractionDetector.h"
#include "player/ItemComponents.h"
#include "player/Inventory.h"
#include "player/Slot.h"
#include "world/RandomFurniture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::testing {

/// The player of PlayerTest with an interaction area (a 6 x 6 trigger, reach
/// 2 units) and an inventory of four slots, plus the game's item kinds made
/// in code. Interactions are solid unit boxes placed around the player.
class InteractionTest : public PlayerTest {
protected:
    static constexpr int kSlots = 4;

    InteractionTest() {
        platform::RegisterPhysicsComponents();
        RegisterItemComponents();
        // The name is both the key for I() and the item's IndexName. Items with the action None
        // matter in these tests by being held or found, not by being used.
        for (const auto& [name, action] : std::initializer_list<std::pair<const char*, ItemAction>>{
                 {"Battery", ItemAction::Battery},     {"Coffee", ItemAction::Caffe},
                 {"Pills", ItemAction::Pills},         {"Calmer", ItemAction::ReduceInsane},
                 {"Salt", ItemAction::PlaceSaltCircle}, {"Magnifier", ItemAction::Magnifier},
                 {"Red candy", ItemAction::RedCandy},  {"Blue candy", ItemAction::BlueCandy},
                 {"Purple candy", ItemAction::PurpleCandy}, {"Lighter", ItemAction::Lighter},
                 {"Crucifix", ItemAction::Crucifix},   {"Coin", ItemAction::None},
                 {"Plush bear", ItemAction::None},     {"Knife", ItemAction::None},
                 {"Ladder", ItemAction::None},         {"Book", ItemAction::None}}) {
            auto item = std::make_unique<Item>();
            item->IndexName = name;
            item->Description = std::string("About the ") + name;
            item->ActionIndex = action;
            items_[name] = std::move(item);
        }

        platform::GameObject& holder = Create("Inventory");
        inventory = &holder.AddComponent<Inventory>();
        // AddSlot writes through inventory, so the component has to be assigned first.
        for (int i = 0; i < kSlots; ++i) AddSlot(holder);
        inventory->itemNameText.Set(&Label("Name", &holder));
        inventory->itemDescriptionText.Set(&Label("Description", &holder));
        inventory->itemStackcountText.Set(&Label("Count", &holder));
        list = &Label("List", &holder);
        inventory->itemProfitListText.Set(list);
        inventory->coin.record = I("Coin");
        inventory->plushBear.record = I("Plush bear");
        inventory->knife.record = I("Knife");
        inventory->ladder.record = I("Ladder");
        inventory->lighter.record = I("Lighter");
        inventory->crucifix.record = I("Crucifix");
        inventory->book.record = I("Book");

        platform::GameObject& area = Create("InteractionArea", &player->gameObject());
        auto& box = area.AddComponent<platform::BoxCollider2D>();
        box.isTrigger = true;
        // The area reaches 3 units to each side and the player 2, so an object at 2.5 is detected
        // but cannot be selected.
        box.size = {6.0f, 6.0f};
        detector = &area.AddComponent<InteractionDetector>();
        player->detector.Set(detector);
        player->interactionDistance = 2.0f;
        act = &Create("ActButton");
        player->actButton.Set(act);
        info = &Label("Info", nullptr);
        player->infoText.Set(info);
        Frames(1);
    }

    // Throws std::out_of_range for a name missing from the table, so a misspelt item fails at once
    // instead of giving a null record.
    const Item* I(const std::string& name) const { return items_.at(name).get(); }

    // Registers the slot twice, in the test's own list and in the inventory's, in the same order,
    // so an index means the same slot in both.
    Slot& AddSlot(platform::GameObject& holder) {
        platform::GameObject& cell = Create("Slot" + std::to_string(slots.size()), &holder);
        auto& image = cell.AddComponent<platform::Image>();
        Slot& slot = cell.AddComponent<Slot>();
        slot.itemImage.Set(&image);
        slots.push_back(&slot);
        inventory->slots.emplace_back(&slot);
        return slot;
    }

    // Overwrites a slot directly, without the inventory's own adding code, so nothing is stacked.
    // index is not checked and must lie from 0 to slots.size() - 1.
    void Fill(int index, const std::string& name, int count) {
        slots[static_cast<std::size_t>(index)]->content = I(name);
        slots[static_cast<std::size_t>(index)]->count = count;
    }
    // Sums over the slots, since an item may lie in several. A slot whose content is null is
    // skipped whatever its count says, which is why tests can empty a slot by clearing content
    // alone.
    int CountOf(const std::string& name) const {
        int n = 0;
        for (const Slot* slot : slots) n += slot->content == I(name) ? slot->count : 0;
        return n;
    }

    /// An interaction on a solid unit box at position; it enters the area
    /// with the next physics step.
    Interaction& Place(const std::string& name, glm::vec2 position, InteractionType type) {
        platform::GameObject& object = Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<platform::BoxCollider2D>();
        Interaction& interaction = object.AddComponent<Interaction>();
        interaction.interactionType = type;
        return interaction;
    }

    /// A furniture spot of one kind with the given loot, ready in the area.
    Interaction& PlaceFurniture(const std::string& name, InteractionType type, std::vector<std::string> loot,
                                int lootChances = 101) {
        // The spot has a fixed place within reach, so tests destroy one before placing another.
        // The default chance of 101 lies above the highest roll tested, 100, which still finds the
        // loot.
        auto kind = std::make_unique<Furniture>();
        kind->indexName = name;
        kind->interactIndex = type;
        kind->hasCollider = true;
        kind->size = {1.0f, 1.0f};
        kind->lootChances = lootChances;
        for (const std::string& item : loot) {
            platform::RecordRef<Item> ref;
            ref.id = item;
            ref.record = I(item);
            kind->loot.push_back(ref);
        }
        platform::GameObject& object = Create(name);
        // Inactive until the collider, the furniture list and the interaction are in place.
        // Activating it then lets them start together, and the interaction gets its type from the
        // kind, not from this method.
        object.SetActive(false);
        object.transform().SetPosition(glm::vec2(1.0f, 0.0f));
        object.AddComponent<platform::BoxCollider2D>();
        auto& spot = object.AddComponent<RandomFurniture>();
        platform::RecordRef<Furniture> ref;
        ref.record = kind.get();
        spot.furnitures.push_back(ref);
        Interaction& interaction = object.AddComponent<Interaction>();
        // Moving the unique_ptr leaves the Furniture where it is, so the pointer already stored in
        // the spot stays valid.
        kinds_.push_back(std::move(kind));
        object.SetActive(true);
        Frames(2);
        return interaction;
    }

    /// Changes the movement input and back: the player re-selects twice.
    void Reselect() {
        Input("<Keyboard>/w", 1.0f);
        Input("<Keyboard>/w", 0.0f);
    }

    /// Scripts the shared random source's next draws.
    void Script(std::initializer_list<double> values) {
        // Replaces the source, so draws left over from an earlier script are gone.
        platform::Random::SetSource(std::make_unique<platform::ScriptedRandomSource>(values));
    }

    /// A director that never ticks during a test.
    Entities& QuietDirector() {
        Entities& director = Create("Director").AddComponent<Entities>();
        director.minTime = director.maxTime = 10000.0f;
        return director;
    }

    Inventory* inventory = nullptr;
    std::vector<Slot*> slots;
    platform::Text* list = nullptr;
    InteractionDetector* detector = nullptr;
    platform::GameObject* act = nullptr;
    platform::Text* info = nullptr;

private:
    std::map<std::string, std::unique_ptr<Item>> items_;
    std::vector<std::unique_ptr<Furniture>> kinds_;
};

} // namespace quillmere::testing
