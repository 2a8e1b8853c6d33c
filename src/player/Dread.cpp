#include "player/Dread.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "player/DreadSound.h"
#include "player/Flashlight.h"
#include "player/Player.h"
#include "shell/Captions.h"
#include "shell/VisualEffects.h"
#include "world/Map.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

float Smooth(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    return a * a * (3.0f - 2.0f * a);
}

float Toward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

void SetAlpha(platform::Image* image, float alpha) {
    if (!image) return;
    image->color.a = std::clamp(alpha, 0.0f, 1.0f);
    // An image that shows nothing is switched off, so a calm screen draws nothing extra.
    platform::GameObject& object = image->gameObject();
    const bool show = image->color.a > 0.0f;
    if (object.activeSelf() != show) object.SetActive(show);
}

/// Grows a screen-stretched image to scale times the size of its canvas, about its middle.
void SetScreenScale(platform::Image* image, float scale) {
    if (!image) return;
    auto* rect = image->gameObject().GetComponent<platform::UiRect>();
    const platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    rect->sizeDelta = canvas->size() * (scale - 1.0f);
}

} // namespace

Dread* Dread::Instance() { return Single::Get(); }

void Dread::Describe(platform::FieldSet<Dread>& f) {
    f.Add("shade", &Dread::shade).Add("vignette", &Dread::vignette).Add("darkRoom", &Dread::darkRoom);
    f.Add("frost", &Dread::frost).Add("deathMoment", &Dread::deathMoment).Add("deathFade", &Dread::deathFade);
    f.Add("deathPicture", &Dread::deathPicture).Add("deathPictures", &Dread::deathPictures);
    f.Add("frostSound", &Dread::frostSound);
    f.Add("startAt", &Dread::startAt).Add("fullAt", &Dread::fullAt);
    f.Add("maxShade", &Dread::maxShade).Add("maxVignette", &Dread::maxVignette);
    f.Add("openScale", &Dread::openScale).Add("closedScale", &Dread::closedScale);
    f.Add("pulseDepth", &Dread::pulseDepth).Add("followSpeed", &Dread::followSpeed);
    f.Add("darkRoomAlpha", &Dread::darkRoomAlpha).Add("darkRoomFade", &Dread::darkRoomFade);
    f.Add("frostSeconds", &Dread::frostSeconds).Add("frostAlpha", &Dread::frostAlpha);
    f.Add("deathFadeSeconds", &Dread::deathFadeSeconds).Add("calmScale", &Dread::calmScale);
}

void Dread::Awake() {
    Single::Claim(*this);
    SetAlpha(shade.get(), 0.0f);
    SetAlpha(vignette.get(), 0.0f);
    SetAlpha(darkRoom.get(), 0.0f);
    SetAlpha(frost.get(), 0.0f);
    if (platform::GameObject* moment = deathMoment.get()) moment->SetActive(false);
}

float Dread::InsanityLevel() {
    const Player* player = Player::Instance();
    if (!player || player->maxInsane <= 0) return 0.0f;
    return std::clamp(static_cast<float>(player->insane) / static_cast<float>(player->maxInsane), 0.0f, 1.0f);
}

float Dread::DreadFor(float level) const {
    if (fullAt <= startAt) return level >= fullAt ? 1.0f : 0.0f;
    return std::clamp((level - startAt) / (fullAt - startAt), 0.0f, 1.0f);
}

float Dread::Calm() const { return VisualEffects::reduceFlashes() ? calmScale : 1.0f; }

void Dread::Update() {
    const float dt = platform::Time::deltaTime();
    ShowDread(dt);
    ShowDarkRoom(dt);
    ShowFrost(dt);
    ShowDeath(dt);
}

void Dread::ShowDread(float dt) {
    shown_ = Toward(shown_, DreadFor(InsanityLevel()) * Calm(), followSpeed * dt);
    const float k = shown_;
    // Each beat the edge lunges inward and the shade deepens a little; a calm
    // screen never pulses.
    const DreadSound* sound = DreadSound::Instance();
    const float beat = (sound && !VisualEffects::reduceFlashes()) ? sound->pulse() * pulseDepth * k : 0.0f;
    SetAlpha(shade.get(), maxShade * (std::pow(k, 0.75f) + beat * 0.5f));
    // The edge is felt early (square root) while the clear middle keeps shrinking to the end.
    SetAlpha(vignette.get(), maxVignette * std::sqrt(k));
    // Never smaller than the screen, or its edges would show as bands.
    const float scale = openScale + (closedScale - openScale) * std::sqrt(k);
    SetScreenScale(vignette.get(), std::max(1.0f, scale - beat * (openScale - closedScale) * 0.5f));
}

void Dread::ShowDarkRoom(float dt) {
    const Map* map = Map::Instance();
    const Player* player = Player::Instance();
    const bool dark = map && player && !player->runEnded() && map->CurrentRoom() && !map->IsLight();
    const float step = darkRoomFade > 0.0f ? dt / darkRoomFade : 1.0f;
    darkRoomShown_ = Toward(darkRoomShown_, dark ? 1.0f : 0.0f, step);
    SetAlpha(darkRoom.get(), darkRoomAlpha * darkRoomShown_);
}

void Dread::ShowFrost(float dt) {
    const Flashlight* light = Flashlight::Instance();
    const Player* player = Player::Instance();
    const bool biting = light && player && light->DarknessBites() && player->CanGainInsane();
    if (biting && !wasBiting_) {
        frostLeft_ = frostSeconds;
        if (DreadSound* sound = DreadSound::Instance()) sound->Cue(frostSound.asset);
        Captions::Warn(Captions::kWhispers); // the dark has begun to cost sanity
    }
    wasBiting_ = biting;
    frostLeft_ = std::max(0.0f, frostLeft_ - dt);
    // A flare that bites in fast and thaws slowly, then a faint rim for as
    // long as the dark goes on costing. Calm: a slow rise, no flare.
    const float age = frostSeconds - frostLeft_;
    const float rise = VisualEffects::reduceFlashes() ? 0.6f : 0.12f;
    const float flare = frostLeft_ > 0.0f ? Smooth(age / rise) * Smooth(frostLeft_ / (frostSeconds * 0.7f)) : 0.0f;
    const float rim = biting ? 0.25f : 0.0f;
    SetAlpha(frost.get(), frostAlpha * Calm() * std::max(flare, rim));
}

void Dread::DeathMoment(DeathType cause) {
    Dread* live = Single::Get();
    if (!live || live->deathTime_ >= 0.0f) return;
    live->deathTime_ = 0.0f;
    if (platform::GameObject* moment = live->deathMoment.get()) moment->SetActive(true);
    if (platform::Image* picture = live->deathPicture.get(); picture && !live->deathPictures.empty()) {
        const auto index = static_cast<std::size_t>(static_cast<int>(cause));
        const auto& chosen = index < live->deathPictures.size() - 1 ? live->deathPictures[index] : live->deathPictures.back();
        picture->SetSprite(chosen.asset);
    }
    SetAlpha(live->deathFade.get(), 0.0f);
    SetAlpha(live->deathPicture.get(), 0.0f);
}

bool Dread::deathMomentShown() const {
    const platform::GameObject* moment = deathMoment.get();
    return deathTime_ >= 0.0f && moment && moment->activeSelf();
}

void Dread::ShowDeath(float dt) {
    if (deathTime_ < 0.0f) return;
    deathTime_ += dt;
    const float fade = deathFadeSeconds > 0.0f ? deathTime_ / deathFadeSeconds : 1.0f;
    SetAlpha(deathFade.get(), 0.94f * Smooth(fade));
    // The cause rises out of the black as the fade closes, a little paler when calm.
    const float picture = Smooth((deathTime_ - deathFadeSeconds * 0.25f) / (deathFadeSeconds * 0.8f));
    SetAlpha(deathPicture.get(), picture * (VisualEffects::reduceFlashes() ? 0.7f : 1.0f));
}

} // namespace quillmere
