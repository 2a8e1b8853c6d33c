/*
 * Moves the camera's object toward its target in LateUpdate and converts points between world
 * units, logical pixels and window pixels. Each conversion builds a fresh ViewTransform from
 * viewCenter() and unitsPerPixel(), so it reflects the object's position and the noise time at the
 * moment of the call. The shake shifts the view and not the object, so the follow motion does not
 * feed on it.
 */
#include "platform/render/Camera2D.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/LiveList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillmere::platform {
namespace {

constexpr float kLogicalW = static_cast<float>(Graphics::kLogicalWidth);
constexpr float kLogicalH = static_cast<float>(Graphics::kLogicalHeight);

/// A gradient at each whole number, from a small integer hash.
float Gradient(std::int32_t i, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ seed;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    // The low 16 bits, 0..65535, map onto -1..1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

/// One-dimensional Perlin noise, about -0.5..0.5, smooth in t.
float Noise1(double t, std::uint32_t seed) {
    // Floor instead of truncation keeps f in 0..1 for negative t as well; t stays a double so the
    // fraction keeps its precision as the time grows.
    const double floor = std::floor(t);
    const auto i = static_cast<std::int32_t>(floor);
    const auto f = static_cast<float>(t - floor);
    const float a = Gradient(i, seed) * f;
    const float b = Gradient(i + 1, seed) * (f - 1.0f);
    // Fade weight with zero slope at both ends, so neighbouring cells join without a kink: f = 0.5
    // gives 0.5.
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    return a + (b - a) * s;
}

} // namespace

// The noise time and live slot are left out: a copy is not in the live list until it is enabled
// itself. A new setting has to be added here by hand.
Camera2D::Camera2D(const Camera2D& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      follow(other.follow),
      lookAt(other.lookAt),
      damping(other.damping),
      amplitudeGain(other.amplitudeGain),
      frequencyGain(other.frequencyGain) {}

Camera2D::~Camera2D() { Unlist(); }

void Camera2D::Describe(FieldSet<Camera2D>& f) {
    f.Add("orthographicSize", &Camera2D::orthographicSize)
        .Add("follow", &Camera2D::follow)
        .Add("lookAt", &Camera2D::lookAt)
        .Add("damping", &Camera2D::damping)
        .Add("amplitudeGain", &Camera2D::amplitudeGain)
        .Add("frequencyGain", &Camera2D::frequencyGain);
}

Camera2D* Camera2D::Main() {
    const auto& live = LiveList<Camera2D>::items();
    return live.empty() ? nullptr : live.front();
}

// At 0 shaking() is false, so views go back to whole pixels.
void Camera2D::SetShakeScale(float scale) { shakeScale_ = std::clamp(scale, 0.0f, 1.0f); }

// A size of zero or less falls back to the default, which also keeps WorldToLogical from dividing
// by zero. The default gives 2 x 5.625 / 720 = 1/64 unit per pixel.
float Camera2D::unitsPerPixel() const {
    const float size = orthographicSize > 0.0f ? orthographicSize : kDefaultOrthographicSize;
    return 2.0f * size / kLogicalH;
}

glm::vec2 Camera2D::NoiseOffset() const {
    const float amplitude = amplitudeGain * kNoiseAmplitude * shakeScale_;
    // The second seed and time offset keep x and y from moving in step; the factor 2 stretches the
    // noise to about -1..1.
    return amplitude * glm::vec2(Noise1(noiseTime_, 0x51ED270Bu), Noise1(noiseTime_ + 17.31, 0xA4093822u)) * 2.0f;
}

glm::vec2 Camera2D::viewCenter() const {
    const glm::vec2 position(transform().position());
    if (shaking()) return position + NoiseOffset();
    const float upp = unitsPerPixel();
    // At 1/64 unit per pixel, x = 1.01 is 64.64 pixels, rounds to 65 and becomes 1.015625.
    return glm::round(position / upp) * upp;
}

glm::vec2 Camera2D::LogicalToWorld(glm::vec2 logical) const { return ViewTransform::Of(this).LogicalToWorld(logical); }
glm::vec2 Camera2D::WorldToLogical(glm::vec2 world) const { return ViewTransform::Of(this).WorldToLogical(world); }

glm::vec2 Camera2D::ScreenToWorld(glm::vec2 windowPixels) const {
    const Graphics* graphics = Graphics::Current();
    return LogicalToWorld(graphics ? graphics->WindowToLogical(windowPixels) : windowPixels);
}

glm::vec2 Camera2D::WorldToScreen(glm::vec2 world) const {
    const glm::vec2 logical = WorldToLogical(world);
    const Graphics* graphics = Graphics::Current();
    return graphics ? graphics->LogicalToWindow(logical) : logical;
}

const GameObject* Camera2D::target() const {
    if (const GameObject* look = lookAt.get()) return look;
    return follow.get();
}

void Camera2D::SnapToTarget() {
    if (const GameObject* t = target()) transform().SetPosition(glm::vec2(t->transform().position()));
}

void Camera2D::LateUpdate() {
    const float dt = Time::deltaTime();
    // Summing the phase lets frequencyGain change without a jump in the shake. It runs before the
    // target check, so a camera without a target shakes too.
    noiseTime_ += static_cast<double>(dt) * frequencyGain * kNoiseFrequency;
    const GameObject* t = target();
    if (!t) return;
    const glm::vec2 goal(t->transform().position());
    const glm::vec2 here(transform().position());
    if (damping <= 0.0f) {
        transform().SetPosition(goal);
        return;
    }
    // ln(0.01): 99% of the way is covered in `damping` seconds, whatever the frame rate.
    const float k = 1.0f - std::exp(-4.605f * dt / damping);
    // With damping 0.5 and dt 0.1, k is about 0.60; two steps of 0.05 toward a still goal leave
    // the same 0.40 of the way.
    transform().SetPosition(here + (goal - here) * k);
}

void Camera2D::OnEnable() { LiveList<Camera2D>::Join(this); }
void Camera2D::OnDisable() { Unlist(); }
// Keeps the order of the remaining cameras, because Main() takes the front one.
void Camera2D::Unlist() { LiveList<Camera2D>::LeaveInOrder(this); }

ViewTransform ViewTransform::Of(const Camera2D* camera) {
    ViewTransform view;
    if (camera) {
        view.center = camera->viewCenter();
        view.unitsPerPixel = camera->unitsPerPixel();
    }
    return view;
}

glm::vec2 ViewTransform::WorldToLogical(glm::vec2 world) const {
    const glm::vec2 d = (world - center) / unitsPerPixel;
    // World y points up and logical y down, hence the minus. With the default view, world (1, 1)
    // is 64 pixels off centre each way: (704, 296).
    return {kLogicalW * 0.5f + d.x, kLogicalH * 0.5f - d.y};
}

glm::vec2 ViewTransform::LogicalToWorld(glm::vec2 logical) const {
    return center + glm::vec2(logical.x - kLogicalW * 0.5f, kLogicalH * 0.5f - logical.y) * unitsPerPixel;
}

} // namespace quillmere::platform
