#include "player/ItemComponents.h"

#include "content/Item.h"
#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiCalls.h"
#include "player/Interaction.h"
#include "player/InteractionDetector.h"
#include "player/Inventory.h"
#include "player/Pickup.h"
#include "player/SaltCircle.h"
#include "player/Slot.h"
#include "player/VendingPurse.h"

namespace quillmere {

namespace {

const Item* ItemById(const std::string& id) {
    if (!platform::ContentLibrary::HasInstance()) return nullptr;
    const Item* item = platform::ContentLibrary::Instance().FindRecord<Item>(id);
    if (!item) platform::Log::Error("No item record \"" + id + "\" to buy");
    return item;
}

} // namespace

void RegisterItemComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<Interaction>("Interaction");
    registry.Register<InteractionDetector>("InteractionDetector");
    registry.Register<Inventory>("Inventory");
    registry.Register<Slot>("Slot");
    registry.Register<Pickup>("Pickup");
    registry.Register<SaltCircle>("SaltCircle");
    registry.Register<VendingPurse>("VendingPurse");

    using platform::CallArg;
    platform::UiCalls::Register<Inventory>("Inventory", "BuyItem", [](Inventory& self, const CallArg& arg) {
        self.BuyItem(ItemById(arg.AsString()));
    });
    platform::UiCalls::Register<Inventory>("Inventory", "Useitem",
                                           [](Inventory& self, const CallArg&) { self.Useitem(); });
    platform::UiCalls::Register<Inventory>("Inventory", "UpdateInventoryTexts", [](Inventory& self, const CallArg& arg) {
        self.UpdateInventoryTexts(arg.AsInt(-1));
    });
    platform::UiCalls::Register<Inventory>("Inventory", "ResetInventoryText",
                                           [](Inventory& self, const CallArg&) { self.ResetInventoryText(); });
    // The vending machine's panel is a template of its own and cannot point
    // at the inventory's object: its buttons buy through their own Button,
    // which hands the purchase to the live inventory (through the panel's
    // purse, which shows the coins and says so when the money is short).
    platform::UiCalls::Register<platform::Button>("Button", "BuyItem", [](platform::Button& button, const CallArg& arg) {
        if (VendingPurse* purse = button.gameObject().GetComponentInParent<VendingPurse>()) {
            purse->Buy(ItemById(arg.AsString()));
        } else if (Inventory* inventory = Inventory::Instance()) {
            inventory->BuyItem(ItemById(arg.AsString()));
        }
    });
}

} // namespace quillmere
