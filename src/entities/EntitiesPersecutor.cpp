/*
 * Takes the Persecutor from its launch to its jump scare. The launch places a pursuer, whose touch
 * begins the bind: the player is frozen and a randomly drawn hand shows on screen. A tap hides
 * that hand and either brings up another or, once the count passes persecutorHandTaps, frees the
 * player by clearing hunting. The bind's sequence reads that flag when its time is up and starts
 * the scare only if it is still set.
 */
#include "entities/Entities.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/Captions.h"
#include "shell/CameraEffects.h"
#include "shell/PanelManager.h"
#include "shell/VisualEffects.h"
#include "world/Cutscener.h"
#include "world/Map.h"
#include "world/Room.h"

namespace quillmere {

// The Persecutor: the pursuer's launch, the bind with its hands and the jump
// scare. The pursuer itself (PersecutorBullet) calls Persecutor() on touch.

namespace {

constexpr int kTransitionEffect = 0;
constexpr int kOverlayEffect = 3;
constexpr int kWatchingEffect = 4;
constexpr int kTentacleEffect = 5;

// Does nothing when the reference yields no object, so callers need no check of their own.
void SetObjectActive(const platform::ObjectRef& object, bool active) {
    if (platform::GameObject* o = object.get()) o->SetActive(active);
}

} // namespace

void Entities::SpawnPersecutorBullet() {
    if (!_persecutor) return;
    platform::Log::Info("The Persecutor appears");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(anyEntityAppear.asset);
    if (CameraEffects* camera = CameraEffects::Instance()) camera->Shake(2.0f, 5.0f, 5.0f);
    const platform::Prototype* prototype = persecutorBullet.get();
    if (!prototype) return;
    // The scene's origin serves when there is no map, current room or pivot.
    glm::vec3 at(0.0f);
    if (Map* house = map.get()) {
        if (Room* room = house->CurrentRoom(); room && room->roomPivot) at = room->roomPivot->transform().position();
    }
    platform::Engine::Current().Instantiate(*prototype, nullptr, at);
    Captions::Warn(Captions::kArrival, glm::vec2(at));
}

void Entities::Persecutor() {
    currentTaps = 0;
    // Hand() ignores taps while this is clear, and the bind's sequence takes a clear flag for an
    // escape, so it is set before the sequence starts.
    hunting = true;
    if (PanelManager* panels = PanelManager::Instance()) panels->CloseAllPanels();
    ShowRandomHand();
    VisualEffects::TriggerEffect(kTentacleEffect, "Tentackle");
    StartSequence(PersecutorHountScript(persecutorJumpscareTime));
}

void Entities::Hand(platform::GameObject& hand) {
    if (!hunting) return;
    currentTaps += 1;
    // Hidden before the next draw, which may pick this same hand: hiding it afterwards would leave
    // no hand on screen.
    hand.SetActive(false);
    // Strictly above: with persecutorHandTaps at 3, the first three taps each bring another hand
    // and the fourth frees the player.
    if (currentTaps > persecutorHandTaps) {
        // Free: the bind's own end will find hunting clear and bring no scare.
        hunting = false;
        Player* p = player.get();
        if (p) {
            p->SetFreeze(false);
            SetObjectActive(p->persecutorBindingEffect, false);
        }
        VisualEffects::BoolEffect(kOverlayEffect, "Overlay", false);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(persecutorDieSound.asset);
        return;
    }
    ShowRandomHand();
}

bool Entities::HandShowing() const {
    for (const platform::ObjectRef& hand : hands) {
        if (const platform::GameObject* o = hand.get(); o && o->activeSelf()) return true;
    }
    return false;
}

void Entities::ShowRandomHand() {
    if (hands.empty()) return;
    // Drawn from every hand: the one just tapped may come straight back.
    const int i = platform::Random::Range(0, static_cast<int>(hands.size()));
    platform::GameObject* hand = hands[static_cast<std::size_t>(i)].get();
    if (!hand) return;
    hand->SetActive(true);
    // Keys and gamepads press the hand that shows: it takes the focus, so
    // Space, Enter or South taps it like a click or a touch.
    if (auto* button = hand->GetComponent<platform::Button>()) platform::UiEventSystem::Instance().SetFocus(button);
}

void Entities::HideHands() {
    for (const platform::ObjectRef& hand : hands) SetObjectActive(hand, false);
}

platform::Sequence Entities::PersecutorHountScript(float time) {
    if (Player* p = player.get()) {
        p->SetFreeze(true);
        SetObjectActive(p->persecutorBindingEffect, true);
    }
    VisualEffects::Panel(persecutorPanelColor);
    VisualEffects::Panel(true);
    co_await platform::Wait(time);
    // The tint lasts for the whole of time even after an escape, since Hand() does not touch the
    // panel.
    VisualEffects::Panel(false);
    // After an escape Hand() has already lifted the freeze and the binding effect, so nothing is
    // left to undo here.
    if (!hunting) co_return;
    StartSequence(PersecutorJumpscareScript());
    HideHands();
    if (Player* p = player.get()) SetObjectActive(p->persecutorBindingEffect, false);
    hunting = false;
}

// Strikes an unprotected player, then returns them to the start once persecutorJumpscareTime has
// passed. A protected player skips all of that, the wait included, and goes straight to the
// unfreezing at the end.
platform::Sequence Entities::PersecutorJumpscareScript() {
    Player* p = player.get();
    if (!p) co_return;
    if (!p->IsProtected) {
        p->SetFreeze(true);
        // Whole seconds only: the insanity comes in one slice per second.
        p->AddInsaneWithAnim(static_cast<int>(persecutorJumpscareTime), persecutorInsane, DeathType::Persecutor);
        if (AudioManager* audio = AudioManager::Instance()) {
            StartSequence(audio->SoundEndAfter(persecutorJumpscareSound.asset, persecutorJumpscareTime));
        }
        VisualEffects::BoolEffect(kOverlayEffect, "Overlay", true);
        VisualEffects::BoolEffect(kWatchingEffect, "Watching", true);
        if (CameraEffects* camera = CameraEffects::Instance()) {
            camera->Shake(persecutorJumpscareTime, 10.0f, 10.0f);
        }
        co_await platform::Wait(persecutorJumpscareTime);
        // Fetched again because the player may have gone during the wait; the pointer taken before
        // it could dangle.
        p = player.get();
        if (!p) co_return;
        VisualEffects::BoolEffect(kOverlayEffect, "Overlay", false);
        VisualEffects::BoolEffect(kWatchingEffect, "Watching", false);
        VisualEffects::TriggerEffect(kTransitionEffect, "blackScreen");
        // Out of the hiding place first, so the player arrives standing.
        if (p->IsHiding) p->Hide();
        SetObjectActive(p->persecutorBindingEffect, false);
        if (Map* house = map.get()) house->GoToStart();
        if (Cutscener* cutscener = Cutscener::Instance()) cutscener->CreatePortal();
    }
    // Lifts the freeze set by the bind or the scare; a player who is hiding stays frozen.
    if (!p->IsHiding) p->SetFreeze(false);
}

} // namespace quillmere
