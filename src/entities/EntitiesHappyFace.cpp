#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/LocalClock.h"
#include "platform/Random.h"
#include "player/Player.h"
#include "progress/AchivmentManager.h"
#include "shell/AudioManager.h"
#include "shell/CameraEffects.h"
#include "shell/VisualEffects.h"

namespace quillmere {

// Happy Face and Pope: the director's answer to greedy searching. Every loot
// search counts; the search after happyfaceFrequency of them brings the grin.

namespace {

constexpr int kHappyFaceEffect = 1;
constexpr int kPopeEffect = 2;
constexpr const char* kFaceTrigger = "HappyDay";
/// Pope's minute on the device's own clock.
constexpr int kPopeHour = 21;
constexpr int kPopeMinute = 37;

/// Both faces shake the camera alike: a short, light jolt.
void FaceShake() {
    if (CameraEffects* camera = CameraEffects::Instance()) camera->Shake(1.0f, 1.0f, 3.0f);
}

void PlayClip(const platform::AssetRef<platform::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip.asset);
}

bool IsPopeMinute() {
    const platform::LocalDateTime now = platform::LocalClock::Now();
    return now.hour == kPopeHour && now.minute == kPopeMinute;
}

} // namespace

void Entities::HappyFace(bool instant) {
    if (!_happyFace || disableHappyFace) return;
    happyRageCount += 1;
    if (!(happyRageCount > happyfaceFrequency) && !instant) return;
    if (IsPopeMinute()) {
        // The count stays: every search of that minute brings Pope again.
        Pope();
        if (AchivmentManager* achievements = AchivmentManager::Instance()) achievements->GrantAchivment("pope");
        return;
    }
    Player* p = player.get();
    if (p && !p->mirrorActive) {
        VisualEffects::TriggerEffect(kHappyFaceEffect, kFaceTrigger);
        PlayClip(happyHa);
        FaceShake();
        p->AddInsane(platform::Random::Range(70, 100), DeathType::HappyFace);
    }
    // A strike the mirror turned away still counts as the strike.
    happyRageCount = 0;
}

void Entities::Pope() {
    VisualEffects::TriggerEffect(kPopeEffect, kFaceTrigger);
    PlayClip(jeszczejak);
    FaceShake();
    if (Player* p = player.get()) p->AddInsane(platform::Random::Range(55, 100), DeathType::Pope);
}

} // namespace quillmere
