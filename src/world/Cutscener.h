#pragma once

#include "content/EscapeCutscene.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

namespace quillmere {

/// Plays the escape cut-scenes (an animation object and a sound, at the
/// escape object in the start room or at the player) and creates the arrival
/// portal whenever the player is put into the start room. One per run scene.
class Cutscener final : public platform::Component {
public:
    static Cutscener* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<Cutscener, platform::InstanceLifetime::OneSceneNewest()>;

    platform::TemplateRef portalPrefab;
    platform::TemplateRef pentagAnim1;
    platform::TemplateRef ladderAnim1;
    platform::TemplateRef backyardPortalAnim1;
    platform::AssetRef<platform::AudioClip> escapePentagramSound;
    platform::AssetRef<platform::AudioClip> escapeLaddersound;
    platform::AssetRef<platform::AudioClip> escapeBackyardPortalsound;

    static void Describe(platform::FieldSet<Cutscener>& f);

    /// Plays the cut-scene of an escape: the backyard portal at the player,
    /// the ladder and (for any other value) the pentagram at the house's
    /// escape object. Called by the player's Escape.
    void Escape(EscapeCutscene escapeCutscene);
    /// The arrival portal, without a parent, at the player's position.
    void CreatePortal();

protected:
    void Awake() override;
};

} // namespace quillmere
