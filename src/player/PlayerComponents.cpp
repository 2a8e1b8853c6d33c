/*
 * Ties the player's components to the names that content and on-screen controls use for them. One
 * call fills two registries: the component types by name, and the operations that buttons may
 * trigger on some of those types.
 */
#include "player/PlayerComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiCalls.h"
#include "player/BagClose.h"
#include "player/Dread.h"
#include "player/DreadSound.h"
#include "player/Flashlight.h"
#include "player/KeyHint.h"
#include "player/Player.h"
#include "player/ReachHighlight.h"
#include "player/TutorialCoach.h"
#include "player/UiUpdater.h"

namespace quillmere {

// Has to run before any template or scene that names these types is loaded.
void RegisterPlayerComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<Player>("Player");
    registry.Register<Flashlight>("Flashlight");
    registry.Register<UiUpdater>("UiUpdater");
    registry.Register<ReachHighlight>("ReachHighlight");
    registry.Register<BagClose>("BagClose");
    registry.Register<Dread>("Dread");
    registry.Register<DreadSound>("DreadSound");
    registry.Register<KeyHint>("KeyHint");
    registry.Register<TutorialCoach>("TutorialCoach");

    // The operations that on-screen controls and the HUD's buttons may call.
    using platform::CallArg;
    using platform::UiCalls;
    // The strings are a contract with whatever names the call, separate from the C++ identifiers:
    // renaming a method here leaves its string unchanged. The lambdas drop the call's argument, as
    // none of these operations takes one.
    UiCalls::Register<Player>("Player", "Interact", [](Player& p, const CallArg&) { p.Interact(); });
    UiCalls::Register<Player>("Player", "InventoryActive", [](Player& p, const CallArg&) { p.InventoryActive(); });
    UiCalls::Register<Player>("Player", "StartMirror", [](Player& p, const CallArg&) { p.StartMirror(); });
    UiCalls::Register<Flashlight>("Flashlight", "SwichFlashlight",
                                  [](Flashlight& f, const CallArg&) { f.SwichFlashlight(); });
    UiCalls::Register<BagClose>("BagClose", "Close", [](BagClose& b, const CallArg&) { b.Close(); });
    UiCalls::Register<UiUpdater>("UiUpdater", "UpdateUi", [](UiUpdater& u, const CallArg&) { u.UpdateUi(); });
}

} // namespace quillmere
