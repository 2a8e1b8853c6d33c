/*
 * Fills the type registries and the content library in one fixed sequence: platform components,
 * then the game's record kinds and components, then content rules. The component calls take no
 * library, so only the animation content, the record kinds and the rules are handed the one passed
 * in.
 */
#include "app/Registration.h"

#include "content/ContentRecords.h"
#include "entities/EntityComponents.h"
#include "entities/HostRules.h"
#include "platform/anim/AnimComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "player/ItemComponents.h"
#include "player/PlayerComponents.h"
#include "progress/ProgressComponents.h"
#include "shell/BindingComponents.h"
#include "shell/ShellComponents.h"
#include "world/FurnitureComponents.h"
#include "world/FurnitureRules.h"
#include "world/HouseComponents.h"
#include "world/LevelRules.h"
#include "world/WorldComponents.h"

namespace quillmere {

void RegisterEverything(platform::ContentLibrary& library) {
    platform::RegisterPhysicsComponents();
    platform::RegisterRenderComponents();
    platform::RegisterUiComponents();
    platform::RegisterAnimComponents();
    platform::RegisterAnimContent(library);
    // Record kinds have to be declared before the library loads its records, so this function must
    // run ahead of LoadRecords.
    RegisterContentRecords(library);
    RegisterWorldComponents();
    RegisterHouseComponents();
    RegisterFurnitureComponents();
    RegisterPlayerComponents();
    RegisterItemComponents();
    RegisterEntityComponents();
    RegisterProgressComponents();
    RegisterShellComponents();
    RegisterBindingComponents();
    // These calls hand over the rules; checking content against them is a separate, later step.
    AddLevelRules(library);
    AddFurnitureRules(library);
    AddHostRules(library);
}

} // namespace quillmere
