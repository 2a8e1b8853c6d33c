#include "entities/Entities.h"

#include "content/DeathType.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "player/Flashlight.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/VisualEffects.h"

namespace quillmere {

// The Mimic: its bind and the mirror that breaks it.

namespace {

constexpr int kJumpScareEffect = 7;
/// The strike doubles insanity over this many seconds, one slice a second.
constexpr int kStrikeSeconds = 3;
/// The broken shape's death animation plays this long before it is hidden.
constexpr float kDisposeSeconds = 3.0f;

} // namespace

void Entities::Mimic() {
    if (!_mimic) return;
    currentMimic = StartSequence(MimicScript());
}

platform::Sequence Entities::MimicScript() {
    hunting = true;
    // Handed over in the frame of the ambient line, so it is usually dropped.
    if (Player* p = player.get()) p->Speak({"I'm not feeling well...", "I see dark..."});
    mimicBind = true;
    if (platform::GameObject* shape = mimicObject.get()) {
        shape->SetActive(true);
        shape->transform().localRotation += static_cast<float>(platform::Random::Range(0, 360));
    }
    co_await platform::Wait(mimicDelay);
    if (!mimicBind) co_return;
    VisualEffects::TriggerEffect(kJumpScareEffect, "HappyDay");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(mimicSound.asset);
    if (Player* p = player.get()) p->AddInsaneWithAnim(kStrikeSeconds, p->insane, DeathType::Mimic);
    if (Flashlight* light = Flashlight::Instance()) light->battery = light->battery / 3;
    if (platform::GameObject* shape = mimicObject.get()) shape->SetActive(false);
    mimicBind = false;
    hunting = false;
}

void Entities::TakeBindingOff() {
    if (!mimicBind) return;
    mimicBind = false;
    hunting = false;
    if (!currentMimic) return;
    platform::GameObject* shape = mimicObject.get();
    if (shape && shape->activeInHierarchy()) {
        if (platform::Animator* anim = mimicAnimator.get()) anim->SetTrigger("die");
    }
    StopSequence(currentMimic);
    currentMimic = {};
    StartSequence(DisposeMimic());
}

platform::Sequence Entities::DisposeMimic() {
    co_await platform::Wait(kDisposeSeconds);
    if (platform::GameObject* shape = mimicObject.get()) shape->SetActive(false);
}

} // namespace quillmere
