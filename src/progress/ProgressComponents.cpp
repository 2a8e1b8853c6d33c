/*
 * Makes the progress components known by name, so scene data can create them and buttons can call
 * their methods. RegisterProgressComponents adds the types to the component registry and then runs
 * RegisterButtonCalls, which ties pairs of component and method name to small functions. The types
 * that have calls use the same component name in both places.
 */
#include "progress/ProgressComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiCalls.h"
#include "progress/AchivmentIcon.h"
#include "progress/AchivmentManager.h"
#include "progress/AchivmentTracker.h"
#include "progress/DataManager.h"
#include "progress/DocumentIco.h"
#include "progress/DocumentsManager.h"
#include "progress/Economy.h"
#include "progress/PerkIco.h"
#include "progress/PerkManager.h"
#include "progress/PerkSlot.h"

namespace quillmere {

namespace {

using platform::CallArg;
using platform::UiCalls;

// Each lambda adapts a method to the one signature used here, a component and a call argument. The
// names are plain strings, so renaming a method leaves its call name as it was.
void RegisterButtonCalls() {
    UiCalls::Register<DataManager>("DataManager", "ResetData", [](DataManager& c, const CallArg&) { c.ResetData(); });

    UiCalls::Register<Economy>("Economy", "BuyRandomPerk", [](Economy& c, const CallArg&) { c.BuyRandomPerk(); });
    UiCalls::Register<Economy>("Economy", "BuyRandomDoc", [](Economy& c, const CallArg&) { c.BuyRandomDoc(); });
    UiCalls::Register<Economy>("Economy", "BuyAdditionalPerkSlot",
                               [](Economy& c, const CallArg&) { c.BuyAdditionalPerkSlot(); });

    UiCalls::Register<PerkManager>("PerkManager", "EquipPerk", [](PerkManager& c, const CallArg&) { c.EquipPerk(); });
    // The slot's button hands in its own slot.
    UiCalls::Register<PerkSlot>("PerkSlot", "MovePerk", [](PerkSlot& c, const CallArg&) { c.MovePerk(&c.gameObject()); });
    // Clears only the perk; the icon goes back through the MovePerk call above.
    UiCalls::Register<PerkSlot>("PerkSlot", "RemovePerk", [](PerkSlot& c, const CallArg&) { c.RemovePerk(); });
    // The one call here that reads its argument: the sound's index.
    UiCalls::Register<PerkSlot>("PerkSlot", "PlaySound", [](PerkSlot& c, const CallArg& a) { c.PlaySound(a.AsInt()); });
    // Selecting a perk takes this call and SetViewPerk: EquipPerk gets the icon from one and the
    // perk from the other. Without this one the perk would be equipped while its icon stayed in
    // the collection.
    UiCalls::Register<PerkIco>("PerkIco", "SetTransform", [](PerkIco& c, const CallArg&) { c.SetTransform(); });
    UiCalls::Register<PerkIco>("PerkIco", "SetViewPerk", [](PerkIco& c, const CallArg&) { c.SetViewPerk(); });
    UiCalls::Register<PerkIco>("PerkIco", "Sound", [](PerkIco& c, const CallArg&) { c.Sound(); });

    UiCalls::Register<DocumentIco>("DocumentIco", "SetViewDoc", [](DocumentIco& c, const CallArg&) { c.SetViewDoc(); });
    UiCalls::Register<DocumentIco>("DocumentIco", "Sound", [](DocumentIco& c, const CallArg&) { c.Sound(); });

    UiCalls::Register<AchivmentIcon>("AchivmentIcon", "SetViewAchiv",
                                     [](AchivmentIcon& c, const CallArg&) { c.SetViewAchiv(); });
    UiCalls::Register<AchivmentIcon>("AchivmentIcon", "Sound", [](AchivmentIcon& c, const CallArg&) { c.Sound(); });
}

} // namespace

void RegisterProgressComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<DataManager>("DataManager");
    registry.Register<Economy>("Economy");
    registry.Register<PerkManager>("PerkManager");
    registry.Register<PerkSlot>("PerkSlot");
    registry.Register<PerkIco>("PerkIco");
    registry.Register<DocumentsManager>("DocumentsManager");
    registry.Register<DocumentIco>("DocumentIco");
    registry.Register<AchivmentManager>("AchivmentManager");
    registry.Register<AchivmentIcon>("AchivmentIcon");
    registry.Register<AchivmentTracker>("AchivmentTracker");
    RegisterButtonCalls();
}

} // namespace quillmere
