/*
 * Copies the player's x and y onto its own object, keeping its own z, and stays put while there is
 * no player.
 */
#include "entities/FollowPlayer.h"

#include "platform/GameObject.h"
#include "player/Player.h"

namespace quillmere {

void FollowPlayer::Update() { Follow(); }

void FollowPlayer::LateUpdate() { Follow(); }

void FollowPlayer::Follow() {
    const Player* p = Player::Instance();
    if (!p) return;
    const glm::vec3 at = p->transform().position();
    glm::vec3 own = transform().position();
    own.x = at.x;
    own.y = at.y;
    transform().SetPosition(own);
}

} // namespace quillmere
