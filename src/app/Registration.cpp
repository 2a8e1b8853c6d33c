#include "app/Registration.h"

#include "content/ContentRecords.h"
#include "platform/anim/AnimComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "world/WorldComponents.h"

namespace quillmere {

void RegisterEverything(platform::ContentLibrary& library) {
    platform::RegisterPhysicsComponents();
    platform::RegisterRenderComponents();
    platform::RegisterUiComponents();
    platform::RegisterAnimComponents();
    platform::RegisterAnimContent(library);
    RegisterContentRecords(library);
    RegisterWorldComponents();
}

} // namespace quillmere
