#pragma once

namespace quillmere {

/// Registers the interaction and item component types (Interaction,
/// InteractionDetector, Inventory, Slot, Pickup, SaltCircle, VendingPurse) with the
/// ComponentRegistry, and the inventory's operations that panel buttons
/// call: Inventory "BuyItem" (arg: an item record id), "Useitem",
/// "UpdateInventoryTexts" (arg: the slot index) and "ResetInventoryText";
/// and Button "BuyItem" (arg: an item record id), which buys through the
/// live inventory from a panel that is not the inventory's own (through the
/// panel's VendingPurse when it has one).
void RegisterItemComponents();

} // namespace quillmere
