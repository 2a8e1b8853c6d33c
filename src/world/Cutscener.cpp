/*
 * Spawns the escape animations and the arrival portal as parentless objects, so they stay where
 * they were placed when the player moves on. Escape picks a template and its matching sound
 * together, then a position, and plays both; CreatePortal needs only the player's position. Where
 * no position can be found, the world origin is used.
 */
#include "world/Cutscener.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "world/Map.h"

namespace quillmere {

namespace {

/// Where the player stands, or nothing when there is no player.
bool PlayerPosition(glm::vec3& out) {
    Player* player = Player::Instance();
    // Leaves out untouched, so callers preset it with the position they want as a fallback.
    if (!player) return false;
    out = player->transform().position();
    return true;
}
} // namespace

Cutscener* Cutscener::Instance() { return Single::Get(); }

void Cutscener::Describe(platform::FieldSet<Cutscener>& f) {
    f.Add("portalPrefab", &Cutscener::portalPrefab).Add("pentagAnim1", &Cutscener::pentagAnim1);
    f.Add("ladderAnim1", &Cutscener::ladderAnim1).Add("backyardPortalAnim1", &Cutscener::backyardPortalAnim1);
    f.Add("escapePentagramSound", &Cutscener::escapePentagramSound);
    f.Add("escapeLaddersound", &Cutscener::escapeLaddersound);
    f.Add("escapeBackyardPortalsound", &Cutscener::escapeBackyardPortalsound);
}

void Cutscener::Awake() { Single::Claim(*this); }

void Cutscener::Escape(EscapeCutscene escapeCutscene) {
    // The pentagram pair is the starting choice, so a value matching neither branch below still
    // has an animation and a sound.
    const platform::TemplateRef* anim = &pentagAnim1;
    const platform::AssetRef<platform::AudioClip>* sound = &escapePentagramSound;
    if (escapeCutscene == EscapeCutscene::BackyardPortal) {
        anim = &backyardPortalAnim1;
        sound = &escapeBackyardPortalsound;
    } else if (escapeCutscene == EscapeCutscene::Ladder) {
        anim = &ladderAnim1;
        sound = &escapeLaddersound;
    }

    glm::vec3 at(0.0f);
    if (escapeCutscene == EscapeCutscene::BackyardPortal) {
        // The result can be ignored: without a player, at stays at the origin.
        PlayerPosition(at);
    } else if (Map* map = Map::Instance(); map && map->dimensionEscaper) {
        at = map->dimensionEscaper->transform().position();
    }
    if (const platform::Prototype* prototype = anim->get()) {
        platform::GameObject& made = platform::Engine::Current().Instantiate(*prototype, nullptr, at);
        // Clears the rotation after creation, so the animation stands upright whatever its
        // template says.
        made.transform().SetRotation(0.0f);
    } else {
        platform::Log::Warning("Cutscener: no cut-scene template for this escape");
    }
    // Independent of the template check, so the sound still plays when the animation is missing.
    if (AudioManager* audio = AudioManager::Instance(); audio && *sound) audio->PlaySound(sound->asset);
}

void Cutscener::CreatePortal() {
    const platform::Prototype* prototype = portalPrefab.get();
    if (!prototype) return;
    glm::vec3 at(0.0f);
    PlayerPosition(at);
    platform::GameObject& portal = platform::Engine::Current().Instantiate(*prototype, nullptr, at);
    portal.transform().SetRotation(0.0f);
}

} // namespace quillmere
