#include "shell/VisualEffects.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera2D.h"
#include "progress/Data.h"

#include <algorithm>

namespace quillmere {

namespace {

VisualEffects* gInstance = nullptr;

void SetFlashLayers(platform::GameObject& root, bool on) {
    for (const auto& child : root.children()) {
        if (child->name() == "Flash") child->SetActive(on);
        SetFlashLayers(*child, on);
    }
}

} // namespace

VisualEffects::~VisualEffects() {
    if (gInstance == this) gInstance = nullptr;
}

void VisualEffects::Describe(platform::FieldSet<VisualEffects>& f) {
    f.Add("effectAnimators", &VisualEffects::effectAnimators)
        .Add("loadingAnimator", &VisualEffects::loadingAnimator)
        .Add("mirrorCooldownAnimator", &VisualEffects::mirrorCooldownAnimator)
        .Add("visualPanel", &VisualEffects::visualPanel)
        .Add("lockVignette", &VisualEffects::lockVignette)
        .Add("calmPanelAlpha", &VisualEffects::calmPanelAlpha);
}

VisualEffects* VisualEffects::Instance() { return gInstance; }

void VisualEffects::Awake() {
    gInstance = this;
    reduceFlashes_ = Data::GetBool(kReduceFlashesKey, false);
    ApplyCalm();
}

void VisualEffects::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

platform::Animator* VisualEffects::Effect(int index) const {
    if (index < 0 || index >= static_cast<int>(effectAnimators.size())) {
        platform::Log::Warning("No effect overlay at index " + std::to_string(index));
        return nullptr;
    }
    return effectAnimators[static_cast<std::size_t>(index)].get();
}

void VisualEffects::TriggerEffect(int index, const std::string& trigger) {
    if (!gInstance) return;
    if (platform::Animator* animator = gInstance->Effect(index)) animator->SetTrigger(trigger);
}

void VisualEffects::BoolEffect(int index, const std::string& parameter, bool boolean) {
    if (!gInstance) return;
    if (platform::Animator* animator = gInstance->Effect(index)) animator->SetBool(parameter, boolean);
}

void VisualEffects::LoadingEntry() {
    if (!gInstance || !gInstance->loadingAnimator) return;
    gInstance->loadingAnimator->gameObject().SetActive(true);
    gInstance->loadingAnimator->SetTrigger("entry");
}

void VisualEffects::MirrorCircle(float speed) {
    if (!gInstance || !gInstance->mirrorCooldownAnimator) return;
    gInstance->mirrorCooldownAnimator->gameObject().SetActive(true); // hidden until the mirror is first used
    gInstance->mirrorCooldownAnimator->speed = speed;
    gInstance->mirrorCooldownAnimator->SetTrigger("reload");
}

void VisualEffects::Panel(const glm::vec4& colour) {
    if (!gInstance || !gInstance->visualPanel) return;
    glm::vec4 tint = colour;
    if (reduceFlashes_) tint.a = std::min(tint.a, gInstance->calmPanelAlpha);
    gInstance->visualPanel->color = tint;
}

void VisualEffects::Panel(bool state) {
    if (!gInstance || !gInstance->visualPanel) return;
    gInstance->visualPanel->gameObject().SetActive(state);
}

void VisualEffects::Vignette(bool state) {
    if (!gInstance || !gInstance->lockVignette) return;
    gInstance->lockVignette->SetActive(state);
}

void VisualEffects::SetReduceFlashes(bool reduce) {
    reduceFlashes_ = reduce;
    if (gInstance) gInstance->ApplyCalm();
    else platform::Camera2D::SetShakeScale(reduce ? kCalmShakeScale : 1.0f);
}

void VisualEffects::ApplyCalm() {
    platform::Camera2D::SetShakeScale(reduceFlashes_ ? kCalmShakeScale : 1.0f);
    for (const auto& ref : effectAnimators) {
        if (ref) SetFlashLayers(ref->gameObject(), !reduceFlashes_);
    }
    if (visualPanel && reduceFlashes_) visualPanel->color.a = std::min(visualPanel->color.a, calmPanelAlpha);
}

} // namespace quillmere
