/*
 * Once Chest::ReleaseAllItems has given the content, OnOpened places the portal as a child of the
 * chosen room and switches the sprite. A missing map, room or template is logged, and the chest
 * still counts as opened.
 */
#include "world/Accelelator.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/content/Prototype.h"
#include "world/Map.h"
#include "world/Room.h"

namespace quillmere {

void Accelelator::Describe(platform::FieldSet<Accelelator>& f) {
    DescribeChest(f);
    f.Add("portalPrefab", &Accelelator::portalPrefab).Add("spriteRenderer", &Accelelator::spriteRenderer);
    f.Add("full", &Accelelator::full).Add("tutorial", &Accelelator::tutorial);
}

void Accelelator::OnOpened() {
    Map* map = Map::Instance();
    Room* room = map ? (tutorial ? map->LastRoom() : map->CenterRoom()) : nullptr;
    const platform::Prototype* portal = portalPrefab.get();
    if (room && portal)
        platform::Engine::Current().Instantiate(*portal, &room->gameObject());
    else
        platform::Log::Error("The portal chest \"" + gameObject().name() + "\" has no house or no portal to open");
    // Runs after the chest's ShowOpened, so on a shared renderer this sprite replaces
    // openedSprite.
    if (spriteRenderer) spriteRenderer->SetSprite(full.asset);
}

} // namespace quillmere
