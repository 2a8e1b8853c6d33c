/*
 * Gives furniture and chest tests their raw material without data files: records and sprites made
 * in code, an inventory, and random draws fixed in advance. Records go into the library of the
 * house fixture, which owns them, and tests work with plain pointers to them. MakeInventory has to
 * run before Give or Held, which both go through the inventory it stores.
 */
#pragma once

#include "HouseFixture.h"

#include "content/Furniture.h"
#include "content/Item.h"
#include "platform/ScriptedRandomSource.h"
#include "platform/render/Sprite.h"
#include "player/Inventory.h"
#include "player/ItemComponents.h"
#include "player/Slot.h"
#include "world/FurnitureComponents.h"

#include <memory>
#include <string>

namespace quillmere::testing {

/// The house fixture plus what furniture and chests talk to: item records,
/// an inventory with a row of slots, sprites made in code and scripted draws.
class FurnitureTest : public HouseTest {
protected:
    FurnitureTest() {
        RegisterFurnitureComponents();
        RegisterItemComponents();
    }
    // The random source is shared beyond this test, so it is seeded afresh here and later tests do
    // not inherit a script.
    ~FurnitureTest() override { platform::Random::Seed(1); }

    /// Replaces the shared random source by these draws, in order.
    platform::ScriptedRandomSource& Script(std::initializer_list<double> draws) {
        auto source = std::make_unique<platform::ScriptedRandomSource>(draws);
        // The reference is taken before ownership moves to Random. It is good until another source
        // is set, so check what remains of a script before calling Script again.
        platform::ScriptedRandomSource& ref = *source;
        platform::Random::SetSource(std::move(source));
        return ref;
    }

    template <class T>
    static platform::RecordRef<T> RefTo(const T* record, std::string id = "x") {
        // The reference is filled in by hand with no lookup in the library, so the id need not
        // match a record. It does not own the record.
        platform::RecordRef<T> ref;
        ref.id = std::move(id);
        ref.record = record;
        return ref;
    }

    static platform::AssetRef<platform::Sprite> MakeSprite(const std::string& name) {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = name;
        platform::AssetRef<platform::Sprite> ref;
        ref.name = name;
        ref.asset = sprite;
        return ref;
    }

    const Item* MakeItem(const std::string& id) {
        auto item = std::make_unique<Item>();
        item->IndexName = id;
        return library_.AddRecord<Item>(id, std::move(item));
    }

    Furniture* MakeKind(const std::string& name, int sprites = 1) {
        auto kind = std::make_unique<Furniture>();
        kind->indexName = name;
        for (int i = 0; i < sprites; ++i) kind->sprite.push_back(MakeSprite("sprites/" + name + std::to_string(i)));
        // The raw pointer is kept so that tests can go on changing the kind after the library has
        // taken it.
        Furniture* raw = kind.get();
        library_.AddRecord<Furniture>(name, std::move(kind));
        return raw;
    }

    /// An inventory with `capacity` empty slots.
    Inventory& MakeInventory(int capacity = 4) {
        platform::GameObject& object = Create("Inventory");
        // The slots are added while the object is off, so the inventory wakes with its full row.
        object.SetActive(false);
        Inventory& inventory = object.AddComponent<Inventory>();
        for (int i = 0; i < capacity; ++i) {
            platform::GameObject& slotObject = Create("Slot" + std::to_string(i), &object);
            inventory.slots.emplace_back(&slotObject.AddComponent<Slot>());
        }
        object.SetActive(true);
        inventory_ = &inventory;
        return inventory;
    }

    /// How many of the item the inventory holds, over all slots.
    int Held(const Item* item) const {
        int n = 0;
        for (const auto& slot : inventory_->slots) {
            // Stacks are added up: slots holding 2 and 1 of the item give 3. Items are compared by
            // address, so two records with the same name count apart.
            if (slot && slot->content == item) n += slot->count;
        }
        return n;
    }

    void Give(const Item* item, int count = 1) {
        // Units go in one by one, and what AddItem returns is dropped; ask Held how many went in.
        for (int i = 0; i < count; ++i) inventory_->AddItem(item);
    }

    Inventory* inventory_ = nullptr;
};

} // namespace quillmere::testing
