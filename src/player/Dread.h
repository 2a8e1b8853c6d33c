#pragma once

#include "content/DeathType.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

#include <vector>

namespace quillmere {

/// What the player sees of their own fear, drawn as images on a canvas over
/// the world and under the HUD:
///  - the view closes in, darkens and pulses with the heartbeat as insanity
///    rises (the vignette grows inward, the shade deepens);
///  - an unlit room has a dark edge from the moment the player is in it;
///  - a frost flares at the edges when darkness starts to cost sanity, with a sound;
///  - on a death, the screen fades to black and the cause's picture rises in
///    it during the second before the end screen (a canvas of its own, over the HUD).
/// With "Reduce flashes and shakes" on, all of it is weaker and nothing pulses.
///
/// Hooks: every frame (Update) follows the player's insanity on game time, so
/// a pause holds the picture as it is.
class Dread final : public platform::Component {
public:
    static Dread* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<Dread, platform::InstanceLifetime::OneSceneNewest()>;

    platform::ComponentRef<platform::Image> shade;    ///< full-screen darkening
    platform::ComponentRef<platform::Image> vignette; ///< stretched edge darkness, grown inward
    platform::ComponentRef<platform::Image> darkRoom; ///< the unlit room's edge
    platform::ComponentRef<platform::Image> frost;    ///< the darkness cue
    platform::ObjectRef deathMoment;                  ///< root of the death moment, inactive until a death
    platform::ComponentRef<platform::Image> deathFade;
    platform::ComponentRef<platform::Image> deathPicture;
    /// The cause's picture by DeathType value; the last one stands for any other cause.
    std::vector<platform::AssetRef<platform::Sprite>> deathPictures;
    platform::AssetRef<platform::AudioClip> frostSound;

    /// Insanity (a fraction of the maximum) where the dread begins and where it is whole.
    float startAt = 0.1f;
    float fullAt = 0.9f;
    /// At full dread: shade opacity, vignette opacity, and the vignette's size
    /// as a multiple of the screen from no dread (its dark edge off screen) to
    /// full (at least 1: it always covers the screen).
    float maxShade = 0.5f;
    float maxVignette = 1.0f;
    float openScale = 2.8f;
    float closedScale = 1.15f;
    /// How deep a heartbeat pulses the vignette and the shade, at full dread.
    float pulseDepth = 0.25f;
    /// How fast the shown dread follows insanity (fractions a second).
    float followSpeed = 0.6f;
    float darkRoomAlpha = 0.75f;
    float darkRoomFade = 0.25f; ///< seconds for the dark edge to come or go
    float frostSeconds = 1.8f;
    float frostAlpha = 0.8f;
    float deathFadeSeconds = 0.6f;
    /// With flashes and shakes reduced: the share of every opacity and of the
    /// closing-in that remains.
    float calmScale = 0.45f;

    static void Describe(platform::FieldSet<Dread>& f);

    /// The player's insanity as a fraction of the maximum, 0..1 (0 without a player).
    static float InsanityLevel();
    /// 0..1: how much dread a level of insanity brings before calming.
    float DreadFor(float level) const;
    /// The dread shown now (after following and calming), 0..1.
    float shown() const { return shown_; }

    /// The run ended by a death from cause: fade out and show the cause.
    static void DeathMoment(DeathType cause);
    bool deathMomentShown() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowDread(float dt);
    void ShowDarkRoom(float dt);
    void ShowFrost(float dt);
    void ShowDeath(float dt);
    float Calm() const;

    float shown_ = 0.0f;
    float darkRoomShown_ = 0.0f;
    float frostLeft_ = 0.0f;
    bool wasBiting_ = false;
    float deathTime_ = -1.0f; ///< seconds since the death, negative before one
};

} // namespace quillmere
