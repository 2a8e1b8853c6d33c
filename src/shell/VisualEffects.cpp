/*
 * Drives the overlay animators, tint panel and lock vignette of the live instance, and keeps the
 * calmer-screens choice. The static calls fetch that instance each time and change no overlay
 * without one, while the choice itself is a static flag that outlives any instance. Awake loads
 * the flag from the stored preference, and ApplyCalm then spreads it to the camera shake, the
 * flash layers and the panel.
 */
#include "shell/VisualEffects.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera2D.h"
#include "progress/Data.h"
#include "shell/RumbleCues.h"

#include <algorithm>

namespace quillmere {

namespace {

// Descends the whole tree below root, so a flash layer is found at any depth; root itself is not
// tested.
void SetFlashLayers(platform::GameObject& root, bool on) {
    for (const auto& child : root.children()) {
        if (child->name() == "Flash") child->SetActive(on);
        SetFlashLayers(*child, on);
    }
}

} // namespace

void VisualEffects::Describe(platform::FieldSet<VisualEffects>& f) {
    f.Add("effectAnimators", &VisualEffects::effectAnimators)
        .Add("loadingAnimator", &VisualEffects::loadingAnimator)
        .Add("mirrorCooldownAnimator", &VisualEffects::mirrorCooldownAnimator)
        .Add("visualPanel", &VisualEffects::visualPanel)
        .Add("lockVignette", &VisualEffects::lockVignette)
        .Add("calmPanelAlpha", &VisualEffects::calmPanelAlpha);
}

VisualEffects* VisualEffects::Instance() { return Single::Get(); }

void VisualEffects::Awake() {
    Single::Claim(*this);
    // The stored preference replaces whatever the static flag held, and counts as false when
    // absent. ApplyCalm reads the flag, so it has to come after.
    reduceFlashes_ = Data::GetBool(kReduceFlashesKey, false);
    ApplyCalm();
}

platform::Animator* VisualEffects::Effect(int index) const {
    if (index < 0 || index >= static_cast<int>(effectAnimators.size())) {
        platform::Log::Warning("No effect overlay at index " + std::to_string(index));
        return nullptr;
    }
    return effectAnimators[static_cast<std::size_t>(index)].get();
}

namespace {

/// The overlays of the jump scares (Happy Face, the Pope, Michael, the
/// Mimic, the Hunter's kill) and the Persecutor's stare: a pad rumbles with them.
bool IsJumpScare(int index) { return index == 1 || index == 2 || index == 6 || index == 7 || index == 8; }
constexpr int kPersecutorStare = 4;

} // namespace

void VisualEffects::TriggerEffect(int index, const std::string& trigger) {
    // Ahead of the instance check, so the rumble is requested even when no overlay can be shown.
    if (IsJumpScare(index)) RumbleCues::JumpScare();
    VisualEffects* live = Single::Get();
    if (!live) return;
    if (platform::Animator* animator = live->Effect(index)) animator->SetTrigger(trigger);
}

void VisualEffects::BoolEffect(int index, const std::string& parameter, bool boolean) {
    // Only switching the stare on rumbles; clearing it does not.
    if (index == kPersecutorStare && boolean) RumbleCues::JumpScare();
    VisualEffects* live = Single::Get();
    if (!live) return;
    if (platform::Animator* animator = live->Effect(index)) animator->SetBool(parameter, boolean);
}

void VisualEffects::LoadingEntry() {
    VisualEffects* live = Single::Get();
    if (!live || !live->loadingAnimator) return;
    live->loadingAnimator->gameObject().SetActive(true);
    live->loadingAnimator->SetTrigger("entry");
}

void VisualEffects::MirrorCircle(float speed) {
    VisualEffects* live = Single::Get();
    if (!live || !live->mirrorCooldownAnimator) return;
    live->mirrorCooldownAnimator->gameObject().SetActive(true); // hidden until the mirror is first used
    // A 4 s cooldown gives speed 0.25, which stretches a one-second animation to 4 s.
    live->mirrorCooldownAnimator->speed = speed;
    live->mirrorCooldownAnimator->SetTrigger("reload");
}

void VisualEffects::Panel(const glm::vec4& colour) {
    VisualEffects* live = Single::Get();
    if (!live || !live->visualPanel) return;
    glm::vec4 tint = colour;
    // Only the opacity is capped, the hue stays: with the default limit of 0.35, 0.8 becomes 0.35
    // and 0.2 is kept.
    if (reduceFlashes_) tint.a = std::min(tint.a, live->calmPanelAlpha);
    live->visualPanel->color = tint;
}

void VisualEffects::Panel(bool state) {
    VisualEffects* live = Single::Get();
    if (!live || !live->visualPanel) return;
    live->visualPanel->gameObject().SetActive(state);
}

void VisualEffects::Vignette(bool state) {
    VisualEffects* live = Single::Get();
    if (!live || !live->lockVignette) return;
    live->lockVignette->SetActive(state);
}

void VisualEffects::SetReduceFlashes(bool reduce) {
    VisualEffects* live = Single::Get();
    // Set before ApplyCalm, which reads it. With no instance there are no overlays to adjust, only
    // the camera shake.
    reduceFlashes_ = reduce;
    if (live) live->ApplyCalm();
    else platform::Camera2D::SetShakeScale(reduce ? kCalmShakeScale : 1.0f);
}

void VisualEffects::ApplyCalm() {
    platform::Camera2D::SetShakeScale(reduceFlashes_ ? kCalmShakeScale : 1.0f);
    for (const auto& ref : effectAnimators) {
        if (ref) SetFlashLayers(ref->gameObject(), !reduceFlashes_);
    }
    // Caps a tint that was set before the mode was turned on; later tints are capped in Panel.
    if (visualPanel && reduceFlashes_) visualPanel->color.a = std::min(visualPanel->color.a, calmPanelAlpha);
}

} // namespace quillmere
