#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/anim/Animator.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Image.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace quillmere {

/// The screen overlays of a scene, reached through static calls that act on
/// the newest instance (and do nothing without one).
///
/// Effect overlays by index, with the parameters the game fires on them:
///   0 "full" (door passage, trigger), "blackScreen" (the Persecutor's scare, trigger)
///   1 "HappyDay" Happy Face, 2 "HappyDay" the Pope (triggers)
///   3 "Overlay", 4 "Watching" (the Persecutor's scare, booleans)
///   5 "Tentackle" the Persecutor shows up, 6 "michael" Michael strikes
///   7 "HappyDay" the Mimic, 8 "HappyDay" the Hunter kills (triggers)
/// The loading overlay answers "entry", the mirror's cooldown circle "reload".
///
/// Calmer screens: with the "reduceFlashes" preference set, the white flash
/// layers of the overlays (children named "Flash") stay off, the tint panel
/// is held below calmPanelAlpha and camera shakes are scaled down.
class VisualEffects final : public platform::Component {
public:
    static constexpr const char* kReduceFlashesKey = "reduceFlashes";
    static constexpr float kCalmShakeScale = 0.3f;

    std::vector<platform::ComponentRef<platform::Animator>> effectAnimators;
    platform::ComponentRef<platform::Animator> loadingAnimator;
    platform::ComponentRef<platform::Animator> mirrorCooldownAnimator;
    platform::ComponentRef<platform::Image> visualPanel;
    platform::ObjectRef lockVignette;
    /// Highest tint-panel opacity while flashes are reduced.
    float calmPanelAlpha = 0.35f;


    static void Describe(platform::FieldSet<VisualEffects>& f);
    /// The newest live instance, or null.
    static VisualEffects* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<VisualEffects, platform::InstanceLifetime::OneSceneNewest()>;

    static void TriggerEffect(int index, const std::string& trigger);
    static void BoolEffect(int index, const std::string& parameter, bool boolean);
    static void LoadingEntry();
    /// Plays the cooldown circle at speed (1 / the cooldown in seconds).
    static void MirrorCircle(float speed);
    /// Tints the full-screen panel.
    static void Panel(const glm::vec4& colour);
    /// Shows or hides the full-screen panel.
    static void Panel(bool state);
    static void Vignette(bool state);

    /// Turns the calmer presentation on or off for this and later scenes.
    static void SetReduceFlashes(bool reduce);
    static bool reduceFlashes() { return reduceFlashes_; }

protected:
    /// Claims the instance and applies the stored calmer-screens choice.
    void Awake() override;

private:
    platform::Animator* Effect(int index) const;
    void ApplyCalm();

    static inline bool reduceFlashes_ = false;
};

} // namespace quillmere
