#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/VisualEffects.h"

namespace quillmere {

// Michael: the blow that punishes hiding too long. Each entry into a hiding
// place starts a countdown; each exit stops it.

namespace {

constexpr int kMichaelEffect = 6;
/// Beyond any player's maximum: the blow kills.
constexpr int kMichaelInsane = 2137;
/// Seconds between the picture with its first sound and the blow.
constexpr float kBlowDelay = 0.8f;

void PlayClip(const platform::AssetRef<platform::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip.asset);
}

} // namespace

void Entities::Michael() {
    if (!_michael) return;
    currentMichel = StartSequence(MichaelScript());
}

void Entities::Michael(bool stop) {
    if (!stop) return;
    StopSequence(currentMichel);
    currentMichel = {};
    VisualEffects::Panel(false);
}

platform::Sequence Entities::MichaelScript() {
    const float t = michaelAttackTime;
    co_await platform::Wait(t / 3.0f * 2.0f);
    VisualEffects::Panel(true);
    VisualEffects::Panel(michaelWarringPanelColor);
    co_await platform::Wait(t / 3.0f);
    VisualEffects::TriggerEffect(kMichaelEffect, "michael");
    PlayClip(michaelJumpscareSound);
    co_await platform::Wait(kBlowDelay);
    PlayClip(michaelJumpscareSound);
    if (Player* p = player.get()) p->AddInsane(kMichaelInsane, DeathType::Michael);
}

} // namespace quillmere
