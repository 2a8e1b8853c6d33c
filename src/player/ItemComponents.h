#pragma once

namespace quillmere {

/// Registers the interaction and item component types (Interaction,
/// InteractionDetector, Inventory, Slot, Pickup, SaltCircle) with the
/// ComponentRegistry, and the inventory's operations that panel buttons
/// call: Inventory "BuyItem" (arg: an item record id), "Useitem",
/// "UpdateInventoryTexts" (arg: the slot index) and "ResetInventoryText";
/// and Button "BuyItem" (arg: an item record id), which buys through the
/// live inventory from a panel that is not the inventory's own.
void RegisterItemComponents();

} // namespace quillmere
