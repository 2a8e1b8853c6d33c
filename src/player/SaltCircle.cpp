/*
 * Switches the player's IsProtected flag on and off as colliders tagged "Player" enter and leave
 * the trigger.
 */
#include "player/SaltCircle.h"

#include "platform/physics/Collider2D.h"
#include "player/Player.h"

namespace quillmere {

void SaltCircle::Describe(platform::FieldSet<SaltCircle>&) {}

void SaltCircle::Start() { player = Player::Instance(); }

void SaltCircle::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    // Looks the player up again if Start found none; with still no player the event is dropped.
    if (Player* p = player ? player : Player::Instance()) p->IsProtected = true;
}

void SaltCircle::OnTriggerExit2D(platform::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    if (Player* p = player ? player : Player::Instance()) p->IsProtected = false;
}

} // namespace quillmere
