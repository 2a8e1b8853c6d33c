#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace quillmere::platform {
class Rigidbody2D;
}

namespace quillmere {

/// Keeps an object moving about a centre. With `random`, every `time`
/// seconds it pushes its rigid body in a random direction at speed `force`;
/// without, it circles the centre at radius `radious`, `force` radians per
/// second of the game clock. Either way it is then held inside the square
/// (-radious, -radious)..(radious, radious) of world coordinates (around the
/// world origin, not the centre).
class SmoothShake final : public platform::Component {
public:
    float force = 1.0f;
    float radious = 1.0f;
    float time = 1.0f;
    bool random = false;

    static void Describe(platform::FieldSet<SmoothShake>& f);

    /// Re-centres the shake on the object's current world position and
    /// resets the borders and the timer.
    void UpdateValues();

protected:
    void Start() override;
    void Update() override;

private:
    void PushRandomly();
    void KeepInsideBorders();

    platform::Rigidbody2D* body_ = nullptr;
    glm::vec2 borders_{0.0f};
    glm::vec3 centre_{0.0f};
    float timer_ = 0.0f;
};

} // namespace quillmere
