/*
 * Keeps an exit closed until timer passes timeToOpen, then opens it and reacts to a trigger
 * contact. Start switches the collider and sprite off, and Update counts game time and switches
 * both back on.
 */
#include "world/TutorialDoor.h"

#include "content/EscapeCutscene.h"
#include "platform/Engine.h"
#include "player/Player.h"
#include "progress/AchivmentManager.h"

namespace quillmere {

void TutorialDoor::Describe(platform::FieldSet<TutorialDoor>& f) {
    f.Add("collision", &TutorialDoor::collision).Add("spriteRenderer", &TutorialDoor::spriteRenderer);
    f.Add("timeToOpen", &TutorialDoor::timeToOpen).Add("timer", &TutorialDoor::timer);
}

void TutorialDoor::Start() {
    if (collision) collision->SetEnabled(false);
    if (spriteRenderer) spriteRenderer->SetVisible(false);
}

void TutorialDoor::Update() {
    timer += platform::Time::deltaTime();
    // open_ makes the opening a single step instead of one repeated each frame. The comparison is
    // strict: at exactly timeToOpen the door is still closed.
    if (open_ || timer <= timeToOpen) return;
    open_ = true;
    if (collision) collision->SetEnabled(true);
    if (spriteRenderer) spriteRenderer->SetVisible(true);
}

void TutorialDoor::OnTriggerEnter2D(platform::Collider2D&) {
    if (Player* player = Player::Instance()) player->Escape(EscapeCutscene::BackyardPortal);
    if (AchivmentManager* achivments = AchivmentManager::Instance()) achivments->GrantAchivment("waitroom");
}

} // namespace quillmere
