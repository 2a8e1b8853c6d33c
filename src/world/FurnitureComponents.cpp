/*
 * Ties classes and methods to the names by which content refers to them.
 * RegisterFurnitureComponents fills the component registry first and then calls RegisterCalls,
 * which binds a component name and an operation name to a small lambda that forwards to the
 * method. Both tables are keyed by string literals, and a component is spelled the same in both,
 * so a rename has to be made in each.
 */
#include "world/FurnitureComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/CallArg.h"
#include "platform/ui/UiCalls.h"
#include "world/Accelelator.h"
#include "world/AdditionalDataManager.h"
#include "world/Chest.h"
#include "world/EventItem.h"
#include "world/Lock.h"
#include "world/LockInput.h"
#include "world/Number.h"
#include "world/RandomFurniture.h"
#include "world/decor/ActivateIfMobile.h"
#include "world/decor/ActivateRandomChild.h"
#include "world/decor/BuildVersionText.h"
#include "world/decor/ChangeSpriteOvertime.h"
#include "world/decor/DestoyAfterTime.h"
#include "world/decor/MousePointer.h"
#include "world/decor/RandomSprite.h"
#include "world/decor/RotateOvertime.h"
#include "world/decor/RotateTo.h"
#include "world/decor/SetName.h"
#include "world/decor/SideTo.h"
#include "world/decor/SmoothShake.h"
#include "world/decor/SpriteCheckbox.h"

namespace quillmere {

namespace {

// The captureless lambdas adapt methods of differing shape to one signature, taking the component
// and a CallArg. Only Lock.SetPanel reads its argument; the other operations ignore whatever is
// passed.
void RegisterCalls() {
    using platform::CallArg;
    using platform::UiCalls;
    UiCalls::Register<LockInput>("LockInput", "Next", [](LockInput& self, const CallArg&) { self.Next(); });
    // Without an argument the panel toggles; true or false shows or hides it.
    UiCalls::Register<Lock>("Lock", "SetPanel", [](Lock& self, const CallArg& arg) {
        if (arg.empty()) self.SetPanel();
        else self.SetPanel(arg.AsBool());
    });
    UiCalls::Register<Lock>("Lock", "Check", [](Lock& self, const CallArg&) { self.Check(); });
    UiCalls::Register<Chest>("Chest", "OpenChest", [](Chest& self, const CallArg&) { self.OpenChest(); });
    UiCalls::Register<SpriteCheckbox>("SpriteCheckbox", "Change", [](SpriteCheckbox& self, const CallArg&) { self.Change(); });
    UiCalls::Register<ChangeSpriteOvertime>("ChangeSpriteOvertime", "Change",
                                            [](ChangeSpriteOvertime& self, const CallArg&) { self.Change(); });
    // The operation name repeats the method's own spelling and is a plain string that the compiler
    // cannot check. Changing it here alone would leave content that uses this spelling without a
    // match.
    UiCalls::Register<ActivateRandomChild>("ActivateRandomChild", "ActiviteRandomChild",
                                           [](ActivateRandomChild& self, const CallArg&) { self.ActiviteRandomChild(); });
    UiCalls::Register<SmoothShake>("SmoothShake", "UpdateValues", [](SmoothShake& self, const CallArg&) { self.UpdateValues(); });
    UiCalls::Register<Number>("Number", "Refresh", [](Number& self, const CallArg&) { self.Refresh(); });
}

} // namespace

// The template argument picks the class and the string is the name content uses. Nothing ties the
// two together, so an entry copied for another type needs both changed.
void RegisterFurnitureComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<RandomFurniture>("RandomFurniture");
    registry.Register<Chest>("Chest");
    registry.Register<Accelelator>("Accelelator");
    registry.Register<AdditionalDataManager>("AdditionalDataManager");
    registry.Register<Lock>("Lock");
    registry.Register<LockInput>("LockInput");
    registry.Register<Number>("Number");
    registry.Register<EventItem>("EventItem");

    registry.Register<ActivateIfMobile>("ActivateIfMobile");
    registry.Register<ActivateRandomChild>("ActivateRandomChild");
    registry.Register<BuildVersionText>("BuildVersionText");
    registry.Register<ChangeSpriteOvertime>("ChangeSpriteOvertime");
    registry.Register<DestoyAfterTime>("DestoyAfterTime");
    registry.Register<MousePointer>("MousePointer");
    registry.Register<RandomSprite>("RandomSprite");
    registry.Register<RotateOvertime>("RotateOvertime");
    registry.Register<RotateTo>("RotateTo");
    registry.Register<SetName>("SetName");
    registry.Register<SideTo>("SideTo");
    registry.Register<SmoothShake>("SmoothShake");
    registry.Register<SpriteCheckbox>("SpriteCheckbox");
    RegisterCalls();
}

} // namespace quillmere
