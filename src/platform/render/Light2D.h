#pragma once

#include "platform/Component.h"
#include "platform/render/LiveList.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <vector>

namespace quillmere::platform {

/// A 2D light added into the light map while it is active and enabled. The
/// world is multiplied by the light map, so what no light reaches stays at the
/// scene's ambient colour (see GlobalLight2D).
///
/// - Spot: a soft cone from the object's position along its up() direction
///   (rotation 0 points to +y), full opening `pointLightOuterAngle` degrees,
///   fully lit inside `pointLightInnerAngle`; bright to
///   `pointLightInnerRadius` and fading out at `pointLightOuterRadius` (world units).
/// - Point: the same with no angular limit (a disc).
/// - Global: lights the whole view evenly (a room light on a room object
///   lights only while its room is active).
/// - Sprite: the `cookie` sprite's shape, drawn at the object like a
///   sprite renderer would draw it (a glowing digit, a furniture-shaped glow).
class Light2D final : public Component {
public:
    enum class LightType { Spot, Point, Global, Sprite };

    Light2D();
    Light2D(const Light2D& other);
    ~Light2D() override;

    LightType lightType = LightType::Spot;
    glm::vec4 color{1.0f, 0.82f, 0.55f, 1.0f}; ///< warm by default; alpha scales like intensity
    float intensity = 1.0f;
    float pointLightInnerRadius = 0.0f; ///< world units
    float pointLightOuterRadius = 6.0f; ///< world units: the light's range
    float pointLightInnerAngle = 40.0f; ///< degrees, full cone
    float pointLightOuterAngle = 60.0f; ///< degrees, full cone
    AssetRef<Sprite> cookie;

    static void Describe(FieldSet<Light2D>& f);

    /// The light's colour as added to the light map: colour x alpha x intensity.
    glm::vec3 contribution() const;
    /// Where the cone points, in world space (unit vector).
    glm::vec2 direction() const;

    static const std::vector<Light2D*>& Live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    friend class LiveList<Light2D>;
    std::size_t liveSlot_ = 0; ///< place in the live list, 0 when not listed
};

template <>
struct EnumNames<Light2D::LightType> {
    static constexpr std::array values{std::pair{"Spot", Light2D::LightType::Spot},
                                       std::pair{"Point", Light2D::LightType::Point},
                                       std::pair{"Global", Light2D::LightType::Global},
                                       std::pair{"Sprite", Light2D::LightType::Sprite}};
};

} // namespace quillmere::platform
