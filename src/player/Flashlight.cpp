/*
 * Runs the player's light from two sides: a timed tick that spends battery or raises insanity, and
 * an aim that turns this object each frame. Update calls Tick before it looks at Settings::Pause,
 * so the pause flag stops only the turning. The enabled state of the Light2D decides which branch
 * a tick takes, and flashLightOn is copied from it wherever this code switches the light. Start
 * has to read the configured cone before ChangeInnerOuter can restore it. A missing light, camera,
 * map or player makes the affected step do nothing.
 */
#include "player/Flashlight.h"

#include "platform/DigestWriter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera2D.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/Settings.h"
#include "world/Map.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr float kDegrees = 57.29577951308232f;

/// The rotation about z whose up direction is (x, y): up of angle a is (-sin a, cos a).
float UpToDegrees(glm::vec2 up) { return std::atan2(-up.x, up.y) * kDegrees; }

// glm takes radians, so the angle is divided by the same factor that ZDegrees multiplies by.
glm::quat AboutZ(float degrees) { return glm::angleAxis(degrees / kDegrees, glm::vec3(0.0f, 0.0f, 1.0f)); }

// A turn by a about z has z = sin(a/2) and w = cos(a/2), hence the doubled atan2. The result is
// not folded into -180 to 180.
float ZDegrees(const glm::quat& q) { return 2.0f * std::atan2(q.z, q.w) * kDegrees; }

} // namespace

Flashlight* Flashlight::Instance() { return Single::Get(); }

void Flashlight::Describe(platform::FieldSet<Flashlight>& f) {
    f.Add("flashLightOn", &Flashlight::flashLightOn).Add("darkEffect", &Flashlight::darkEffect);
    f.Add("battery", &Flashlight::battery).Add("batteryBreakable", &Flashlight::batteryBreakable);
    f.Add("darkEffectInsaneMultiplayer", &Flashlight::darkEffectInsaneMultiplayer);
    f.Add("lighter", &Flashlight::lighter).Add("rotationSpeed", &Flashlight::rotationSpeed);
    f.Add("normalColor", &Flashlight::normalColor).Add("uvColor", &Flashlight::uvColor);
}

void Flashlight::Awake() { Single::Claim(*this); }

void Flashlight::Start() {
    player = Player::Instance();
    // Until this has run both defaults are 0, so ChangeInnerOuter(0, 0) before the first frame
    // would close the cone instead of restoring it.
    if (platform::Light2D* light = lighter.get()) {
        defalutInnerAngle_ = light->pointLightInnerAngle;
        defalutOuterAngle_ = light->pointLightOuterAngle;
    }
    const Settings* settings = Settings::Instance();
    mobileRotationSystem = settings && settings->showMobileControls;
}

void Flashlight::Update() {
    Tick();
    if (Settings::Pause) return;
    if (mobileRotationSystem) AimAlongMovement();
    else AimAtPointer();
}

void Flashlight::Tick() {
    timer += platform::Time::deltaTime();
    // With frames of 0.016 s the tick falls on the 63rd frame, at about 1.008 s.
    if (!(timer > 1.0f)) return;
    platform::Light2D* light = lighter.get();
    if (light && light->enabled()) {
        battery -= batteryBreakable;
        // A charge of 5 with a drain of 10 reaches -5, so the light goes out and the charge is set
        // back to 0. Darkness is tested from the next tick on, as this one took the lit branch.
        if (battery <= 0) {
            light->SetEnabled(false);
            flashLightOn = false;
            battery = 0;
        }
    } else if (DarknessBites()) {
        // DarknessBites has already checked that player is set.
        player->AddInsane(darkEffectInsaneMultiplayer * 10, DeathType::Darkness);
    }
    // What passed the second is dropped, so ticks run slightly long.
    timer = 0.0f;
}

bool Flashlight::DarknessBites() const {
    const platform::Light2D* light = lighter.get();
    if (light && light->enabled()) return false;
    const Map* map = Map::Instance();
    return map && !map->IsLight() && darkEffect && player;
}

void Flashlight::AimAtPointer() {
    const platform::Camera2D* camera = platform::Camera2D::Main();
    if (!camera) return;
    // The pointer already arrives in the canvas's logical pixels (the renderer
    // scales mouse events), whatever the window's size.
    const glm::vec2 pointer = camera->LogicalToWorld(platform::InputSystem::Instance().PointerPosition());
    const glm::vec3 own = transform().position();
    const glm::vec2 up(pointer.x - own.x, pointer.y - own.y);
    // A pointer exactly on the light gives no direction, so the last aim stays.
    if (up == glm::vec2(0.0f)) return;
    transform().SetRotation(UpToDegrees(up));
}

void Flashlight::AimAlongMovement() {
    if (!player) return;
    const glm::vec2 move = player->movement;
    // Compares the squared length: movement shorter than 0.00001 counts as standing still and
    // keeps the last aim.
    if (glm::dot(move, move) < 1e-10f) return;
    transform().SetRotation(RotateTowards(transform().rotation(), UpToDegrees(move), rotationSpeed));
}

float Flashlight::RotateTowards(float currentDegrees, float targetDegrees, float maxDegrees) {
    const glm::quat from = AboutZ(currentDegrees);
    const glm::quat to = AboutZ(targetDegrees);
    // q and -q are the same rotation, so the absolute value picks the shorter way round: from 170
    // to -170 degrees is a turn of 20, not 340. The cap at 1 keeps rounding from pushing acos out
    // of its domain.
    const float d = std::min(std::abs(glm::dot(from, to)), 1.0f);
    // Here less than about 0.17 degrees is left; landing on the target avoids dividing by an angle
    // near zero below.
    if (d > 0.999999f) return ZDegrees(to);
    const float angle = 2.0f * std::acos(d) * kDegrees;
    // From 0 to 90 with a limit of 10, the fraction is 10/90 and the result 10 degrees. The cap at
    // 1 prevents overshooting a nearer target.
    return ZDegrees(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

void Flashlight::SwichFlashlight() {
    if (battery > 0) {
        if (platform::Light2D* light = lighter.get()) {
            light->SetEnabled(!light->enabled());
            flashLightOn = light->enabled();
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(1);
}

void Flashlight::AddInner(float inner) {
    if (platform::Light2D* light = lighter.get()) light->pointLightInnerAngle += inner;
}

void Flashlight::AddOuter(float outer) {
    if (platform::Light2D* light = lighter.get()) light->pointLightOuterAngle += outer;
}

void Flashlight::ChangeInnerOuter(float inner, float outer) {
    platform::Light2D* light = lighter.get();
    if (!light) return;
    light->pointLightInnerAngle = inner == 0.0f ? defalutInnerAngle_ : inner;
    light->pointLightOuterAngle = outer == 0.0f ? defalutOuterAngle_ : outer;
}

void Flashlight::ChangeMode(bool uv) {
    if (platform::Light2D* light = lighter.get()) light->color = uv ? uvColor : normalColor;
    ultraviolet = uv;
}

void Flashlight::AddToDigest(platform::DigestWriter& digest) const {
    digest.Add(battery);
    digest.Add(flashLightOn);
    digest.Add(ultraviolet);
}

} // namespace quillmere
