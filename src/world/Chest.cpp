#include "world/Chest.h"

#include "entities/Entities.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Interaction.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "world/Lock.h"

#include <string>

namespace quillmere {

void Chest::Describe(platform::FieldSet<Chest>& f) { DescribeChest(f); }

void Chest::Start() {
    started_ = true;
    if (isCodeLocked) StartSequence(RegisterWithLock());
}

void Chest::OnEnable() {
    // Leaving the room within the chest's first second ended the wait with
    // the room; without this the right code would open nothing all run.
    if (started_ && isCodeLocked && !registered_ && !Opened) Register();
}

platform::Sequence Chest::RegisterWithLock() {
    co_await platform::Wait(1.0f);
    Register();
}

void Chest::Register() {
    Lock* lock = Lock::Instance();
    if (!lock) {
        platform::Log::Warning("Code-locked chest \"" + gameObject().name() + "\" found no code lock to register with");
        return;
    }
    lock->Register(this, std::vector<std::string>(kCodeValues.begin(), kCodeValues.end()));
    registered_ = true;
}

void Chest::OpenChest() {
    if (isCodeLocked && !Opened) {
        if (Lock* lock = Lock::Instance()) lock->SetPanel();
        return;
    }
    if (Opened) return;
    if (!key) {
        // Nothing could ever open it; the content check reports such chests.
        platform::Log::Warning("Chest \"" + gameObject().name() + "\" has no key item and cannot be opened");
        return;
    }
    Inventory* inventory = Inventory::Instance();
    if (!inventory || !inventory->HasItem(key.get())) return;
    inventory->DeleteItem(key.get());
    if (spawnHost) {
        if (Entities* entities = Entities::Instance()) entities->Host();
        DestroySelf();
    }
    ReleaseAllItems();
}

void Chest::ReleaseAllItems() {
    if (Opened) return;
    if (Inventory* inventory = Inventory::Instance()) {
        for (const auto& item : content) {
            if (item) inventory->AddItem(item.get());
        }
    }
    Opened = true;
    ShowOpened();
    OnOpened();
    if (isCodeLocked) {
        if (Lock* lock = Lock::Instance()) lock->SetPanel(false);
    }
    if (destroyAfterOpened) DestroySelf();
}

void Chest::ShowOpened() {
    // Opening again does nothing, so the interaction is used up; its prompt
    // and highlight go with it.
    if (Interaction* interaction = gameObject().GetComponent<Interaction>()) interaction->stop = true;
    if (openedSprite) {
        if (auto* sprite = gameObject().GetComponent<platform::SpriteRenderer>()) sprite->SetSprite(openedSprite.asset);
    }
    // The code lock opens the chest without the player moving: the prompt
    // would keep the chest's name until the next step.
    if (Player* player = Player::Instance()) player->UpdateInteractions();
}

void Chest::DestroySelf() { platform::Engine::Current().Destroy(gameObject()); }

} // namespace quillmere
