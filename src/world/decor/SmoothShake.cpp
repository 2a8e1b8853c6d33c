/*
 * Moves an object either by timed velocity pushes on its rigid body or by placing it on a circle
 * computed from the game clock, then clamps its position on every update. The stored centre
 * matters only to the circle.
 */
#include "world/decor/SmoothShake.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/physics/Rigidbody2D.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace quillmere {

void SmoothShake::Describe(platform::FieldSet<SmoothShake>& f) {
    f.Add("force", &SmoothShake::force).Add("radious", &SmoothShake::radious);
    f.Add("time", &SmoothShake::time).Add("random", &SmoothShake::random);
}

void SmoothShake::Start() {
    body_ = gameObject().GetComponent<platform::Rigidbody2D>();
    UpdateValues();
}

void SmoothShake::UpdateValues() {
    borders_ = {radious, radious};
    // A full timer lets the first random push come on the next update that adds time, not after a
    // whole interval.
    timer_ = time;
    centre_ = transform().position();
}

void SmoothShake::Update() {
    if (random) {
        timer_ += platform::Time::deltaTime();
        if (timer_ > time) {
            timer_ = 0.0f;
            PushRandomly();
        }
    } else {
        const double t = platform::Time::time();
        transform().SetPosition(glm::vec3(centre_.x + static_cast<float>(std::cos(t * force)) * radious,
                                          centre_.y + static_cast<float>(std::sin(t * force)) * radious, 0.0f));
    }
    KeepInsideBorders();
}

void SmoothShake::PushRandomly() {
    const float x = platform::Random::Range(-radious, radious);
    const float y = platform::Random::Range(-radious, radious);
    glm::vec2 direction(x, y);
    const float length = glm::length(direction);
    // Normalising makes every push equally fast: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8).
    // A draw too short to divide by stops the body instead.
    direction = length < 0.00001f ? glm::vec2(0.0f) : direction / length;
    if (body_) body_->SetVelocity(direction * force);
}

void SmoothShake::KeepInsideBorders() {
    glm::vec3 p = transform().position();
    // The axis refers into p, so later clamps keep earlier ones: with borders of 1, (3, 2) becomes
    // (1, 2), then (1, 1).
    const auto clampTo = [&](float& axis, float value) {
        axis = value;
        p.z = 0.0f;
        transform().SetPosition(p);
    };
    if (p.x > borders_.x) clampTo(p.x, borders_.x);
    if (p.y > borders_.y) clampTo(p.y, borders_.y);
    if (p.x < -borders_.x) clampTo(p.x, -borders_.x);
    if (p.y < -borders_.y) clampTo(p.y, -borders_.y);
}

} // namespace quillmere
