/*
 * Steers the Camera2D on the same object by writing its targets, noise gains and size. Awake has
 * to run first, since it finds that camera; without one, no target, gain or size is written. The
 * setters act at once and last, while LookAt and Shake run sequences that write, wait and write
 * again. Timed and continuous shakes share the gains and the shaking flag, so the latest write
 * wins.
 */
#include "shell/CameraEffects.h"

#include "platform/Transform.h"

namespace quillmere {

namespace {

/// Noise gain per unit of the callers' shake strength.
constexpr float kGainPerUnit = 3.0f;

} // namespace

CameraEffects* CameraEffects::Instance() { return Single::Get(); }

void CameraEffects::Awake() {
    Single::Claim(*this);
    cam = gameObject().GetComponent<platform::Camera2D>();
    // Replaces the field's default, so that Zoom() returns to the size this camera was set up
    // with.
    if (cam) perspective = cam->orthographicSize;
}

void CameraEffects::FixedUpdate() {
    if (!shaking) transform().localRotation = 0.0f;
}

void CameraEffects::SetGains(float amplitude, float frequency) {
    if (!cam) return;
    // An amplitude of 0.5 becomes a gain of 1.5.
    cam->amplitudeGain = kGainPerUnit * amplitude;
    cam->frequencyGain = kGainPerUnit * frequency;
}

void CameraEffects::LookAt(float duration, platform::GameObject* target) {
    if (!cam || !target) return;
    StartSequence(LookAtSequence(duration, target->handle()));
}

platform::Sequence CameraEffects::LookAtSequence(float duration, platform::Handle<platform::GameObject> target) {
    platform::GameObject* look = cam->lookAt.get();
    platform::GameObject* follow = cam->follow.get();
    // Handles rather than raw pointers are kept across the wait, because the old targets may be
    // destroyed meanwhile.
    platform::Handle<platform::GameObject> lookHandle = look ? look->handle() : platform::Handle<platform::GameObject>();
    platform::Handle<platform::GameObject> followHandle =
        follow ? follow->handle() : platform::Handle<platform::GameObject>();
    cam->lookAt.Set(target.get());
    cam->follow.Set(target.get());
    // The camera is on our own object: it lives as long as this sequence.
    co_await platform::Wait(duration);
    cam->lookAt.Set(lookHandle.get());
    cam->follow.Set(followHandle.get());
}

void CameraEffects::SetLook(platform::GameObject* target) {
    if (cam) cam->lookAt.Set(target);
}

void CameraEffects::SetFollow(platform::GameObject* target) {
    if (cam) cam->follow.Set(target);
}

void CameraEffects::SetShake(float amplitude, float frequency) {
    // Both values must be above 0 to count as a shake. With amplitude 2 and frequency 0 the gains
    // become 6 and 0, but the flag is false and FixedUpdate keeps the camera straight.
    shaking = amplitude > 0.0f && frequency > 0.0f;
    SetGains(amplitude, frequency);
}

void CameraEffects::Shake(float duration, float amplitude, float frequency) {
    // Left running, the old sequence would reach its end during the new shake and zero the gains
    // early.
    if (camShake) StopSequence(camShake);
    camShake = StartSequence(ShakeSequence(duration, amplitude, frequency));
}

platform::Sequence CameraEffects::ShakeSequence(float duration, float amplitude, float frequency) {
    shaking = true;
    SetGains(amplitude, frequency);
    co_await platform::Wait(duration);
    // Ends a continuous shake set in the meantime too.
    shaking = false;
    SetGains(0.0f, 0.0f);
    // Forgets the finished sequence, so the next Shake has nothing to stop.
    camShake = {};
}

void CameraEffects::Zoom(float zoom) {
    if (cam) cam->orthographicSize = zoom;
}

void CameraEffects::Zoom() { Zoom(perspective); }

} // namespace quillmere
