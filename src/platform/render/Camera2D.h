#pragma once

#include "platform/Component.h"
#include "platform/render/LiveList.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <glm/vec2.hpp>

#include <vector>

namespace quillmere::platform {

/// The follow camera: an orthographic view centred on its object, which it
/// moves toward its target every LateUpdate.
///
/// The target is `lookAt` when set, otherwise `follow`; with neither the
/// object stays where it is put. `damping` is the time in seconds to cover
/// 99% of the way to the target (0: at once). Noise adds a smooth random
/// shake to the view, not to the object: `amplitudeGain` x kNoiseAmplitude
/// world units at `frequencyGain` x kNoiseFrequency hertz (0 gain: still).
/// When still, the view is rounded to whole screen pixels so pixel art does
/// not shimmer.
///
/// Screen points are window pixels (origin top-left, y down), as pointer
/// events report them; logical points are the 1280x720 drawing pixels.
class Camera2D final : public Component {
public:
    static constexpr float kNoiseAmplitude = 0.06f; ///< world units per unit of amplitude gain
    static constexpr float kNoiseFrequency = 1.2f;  ///< hertz per unit of frequency gain
    static constexpr float kDefaultOrthographicSize = 5.625f;

    Camera2D() = default;
    Camera2D(const Camera2D& other);
    ~Camera2D() override;

    float orthographicSize = kDefaultOrthographicSize; ///< half the view height, world units
    ObjectRef follow;
    ObjectRef lookAt;
    float damping = 0.0f; ///< seconds
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;

    static void Describe(FieldSet<Camera2D>& f);

    /// The first live camera (in the order they were enabled); null when none.
    static Camera2D* Main();

    /// Centre of the view in world units, with the shake offset.
    glm::vec2 viewCenter() const;
    /// World units per logical pixel.
    float unitsPerPixel() const;
    glm::vec2 LogicalToWorld(glm::vec2 logical) const;
    glm::vec2 WorldToLogical(glm::vec2 world) const;
    glm::vec2 ScreenToWorld(glm::vec2 windowPixels) const;
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    /// Moves to the target at once (after a teleport, at scene start).
    void SnapToTarget();
    bool shaking() const { return amplitudeGain != 0.0f && frequencyGain != 0.0f && shakeScale_ > 0.0f; }

    /// Scales every camera's shake (0..1), for players who need calmer screens.
    static void SetShakeScale(float scale);
    static float shakeScale() { return shakeScale_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    const GameObject* target() const;
    glm::vec2 NoiseOffset() const;
    void Unlist();

    static inline float shakeScale_ = 1.0f;
    double noiseTime_ = 0.0;
    friend class LiveList<Camera2D>;
    std::size_t liveSlot_ = 0; ///< place in the live list, 0 when not listed
};

/// The view used when there is no camera: centred on the origin, default size.
struct ViewTransform {
    glm::vec2 center{0.0f};
    float unitsPerPixel = 2.0f * Camera2D::kDefaultOrthographicSize / 720.0f;

    static ViewTransform Of(const Camera2D* camera);
    glm::vec2 WorldToLogical(glm::vec2 world) const;
    glm::vec2 LogicalToWorld(glm::vec2 logical) const;
};

} // namespace quillmere::platform
