/*
 * Puts a light on the live list when it is enabled and takes it off when it is disabled or
 * destroyed. The registered fields are plain data, which contribution() and direction() turn into
 * the colour and heading the light map draws with.
 */
#include "platform/render/Light2D.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/LiveList.h"

#include <glm/geometric.hpp>

namespace quillmere::platform {

Light2D::Light2D() = default;

// The list slot is not copied: it starts at 0, so the copy stays unlisted until its own OnEnable
// runs.
Light2D::Light2D(const Light2D& other)
    : Component(other),
      lightType(other.lightType),
      color(other.color),
      intensity(other.intensity),
      pointLightInnerRadius(other.pointLightInnerRadius),
      pointLightOuterRadius(other.pointLightOuterRadius),
      pointLightInnerAngle(other.pointLightInnerAngle),
      pointLightOuterAngle(other.pointLightOuterAngle),
      cookie(other.cookie) {}

Light2D::~Light2D() { Unlist(); }

void Light2D::Describe(FieldSet<Light2D>& f) {
    f.Add("lightType", &Light2D::lightType)
        .Add("color", &Light2D::color)
        .Add("intensity", &Light2D::intensity)
        .Add("pointLightInnerRadius", &Light2D::pointLightInnerRadius)
        .Add("pointLightOuterRadius", &Light2D::pointLightOuterRadius)
        .Add("pointLightInnerAngle", &Light2D::pointLightInnerAngle)
        .Add("pointLightOuterAngle", &Light2D::pointLightOuterAngle)
        .Add("cookie", &Light2D::cookie);
}

glm::vec3 Light2D::contribution() const {
    // Negative channels become 0, but nothing caps the top: opaque white at intensity 2 gives 2
    // per channel.
    return glm::max(glm::vec3(color) * color.a * intensity, glm::vec3(0.0f));
}

glm::vec2 Light2D::direction() const {
    const glm::vec2 up = transform().up();
    const float length = glm::length(up);
    // An up vector of almost no length cannot be normalised, so +y stands in.
    return length > 1e-6f ? up / length : glm::vec2(0.0f, 1.0f);
}

const std::vector<Light2D*>& Light2D::Live() { return LiveList<Light2D>::items(); }

void Light2D::OnEnable() { LiveList<Light2D>::Join(this); }
void Light2D::OnDisable() { Unlist(); }
void Light2D::Unlist() { LiveList<Light2D>::Leave(this); }

} // namespace quillmere::platform
