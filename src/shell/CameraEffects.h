#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/SingleInstance.h"
#include "platform/content/Fields.h"
#include "platform/render/Camera2D.h"

namespace quillmere {

/// Makes events felt through the follow camera: a timed look at a point of
/// interest, follow and look-at targets, timed and continuous shake, zoom.
/// Lives on the camera's object; its timed shakes run on game time, so a
/// pause freezes them.
///
/// Shake amplitude and frequency are the callers' units; the camera's noise
/// gains are three times them. Players who asked for calmer screens get the
/// camera's global shake scale lowered (see Settings).
class CameraEffects final : public platform::Component {
public:
    /// The newest live instance, or null.
    static CameraEffects* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<CameraEffects, platform::InstanceLifetime::OneSceneNewest()>;

    /// The follow camera on this object (taken on creation).
    platform::Camera2D* cam = nullptr;
    /// The camera's size at creation: the default zoom.
    float perspective = platform::Camera2D::kDefaultOrthographicSize;
    /// The running timed shake, if any.
    platform::SequenceHandle camShake;
    /// A shake is in force.
    bool shaking = false;


    /// Looks at and follows target for duration seconds, then returns to the
    /// targets it had.
    void LookAt(float duration, platform::GameObject* target);
    void SetLook(platform::GameObject* target);
    void SetFollow(platform::GameObject* target);
    /// Starts (both above 0) or stops a shake that does not end by itself.
    void SetShake(float amplitude, float frequency);
    /// A shake that ends after duration seconds; replaces a running one.
    void Shake(float duration, float amplitude, float frequency);
    void Zoom(float zoom);
    /// Back to the default size.
    void Zoom();

protected:
    void Awake() override;
    /// The noise can leave the camera tilted: straighten it while still.
    void FixedUpdate() override;

private:
    platform::Sequence LookAtSequence(float duration, platform::Handle<platform::GameObject> target);
    platform::Sequence ShakeSequence(float duration, float amplitude, float frequency);
    void SetGains(float amplitude, float frequency);
};

} // namespace quillmere
