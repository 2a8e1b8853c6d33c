/*
 * Makes the director and the monster components known to the component registry by string name,
 * and connects the on-screen hands to the director. A button's call arrives with an object name,
 * which is matched against the director's hands and passed on as a tap to Hand().
 */
#include "entities/EntityComponents.h"

#include "entities/Area.h"
#include "entities/Entities.h"
#include "entities/FollowPlayer.h"
#include "entities/Ghost.h"
#include "entities/Host.h"
#include "entities/HostBullet.h"
#include "entities/HostCross.h"
#include "entities/Hunter.h"
#include "entities/PersecutorBullet.h"
#include "entities/Rune.h"
#include "entities/Spawner.h"
#include "entities/TestingAreaBullet.h"
#include "entities/Watcher.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiCalls.h"

namespace quillmere {

void RegisterEntityComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    // The strings are separate from the class names they repeat, so renaming a class leaves its
    // registered name as it was.
    registry.Register<Entities>("Entities");
    registry.Register<PersecutorBullet>("PersecutorBullet");
    registry.Register<Ghost>("Ghost");
    registry.Register<Watcher>("Watcher");
    registry.Register<Rune>("Rune");
    registry.Register<Hunter>("Hunter");
    registry.Register<Host>("Host");
    registry.Register<HostBullet>("HostBullet");
    registry.Register<HostCross>("HostCross");
    registry.Register<Area>("Area");
    registry.Register<Spawner>("Spawner");
    registry.Register<TestingAreaBullet>("TestingAreaBullet");
    registry.Register<FollowPlayer>("FollowPlayer");

    // A hand's button passes its own object's name; the tap goes to that hand
    // of the director's list.
    platform::UiCalls::Register<Entities>("Entities", "Hand", [](Entities& director, const platform::CallArg& arg) {
        const std::string name = arg.AsString();
        // The first live hand with that name takes the tap, so of two hands sharing a name the
        // later one is not reached. An unknown name does nothing.
        for (const platform::ObjectRef& hand : director.hands) {
            if (platform::GameObject* object = hand.get(); object && object->name() == name) {
                director.Hand(*object);
                return;
            }
        }
    });
}

} // namespace quillmere
