#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Light2D.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace quillmere {

class Player;

/// The player's flashlight: a spot light on a child of the player that turns
/// with the aim. Once a second it drains the battery while on, or, off in an
/// unlit room, raises insanity (darkness). It aims at the mouse pointer, or
/// turns toward the walking direction (mobile controls, and for good once the
/// Flashlight action is used). One live instance, reached through Instance().
///
/// Hooks: the first frame (Start) takes the player, the default cone and the
/// aiming mode; every frame (Update) ticks, then aims unless paused.
class Flashlight final : public platform::Component {
public:
    static Flashlight* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<Flashlight, platform::InstanceLifetime::OneSceneNewest()>;

    bool flashLightOn = false; ///< kept equal to the light's enabled state
    bool darkEffect = true;    ///< darkness raises insanity
    bool mobileRotationSystem = false;
    std::int32_t battery = 1000; ///< 1000 is full
    std::int32_t batteryBreakable = 0; ///< charge drained per tick while on
    std::int32_t darkEffectInsaneMultiplayer = 1; ///< darkness adds 10 x this per tick
    platform::ComponentRef<platform::Light2D> lighter;
    float rotationSpeed = 0.0f; ///< most degrees turned per frame in walking mode
    glm::vec4 normalColor{1.0f};
    glm::vec4 uvColor{1.0f};
    bool ultraviolet = false;
    Player* player = nullptr; ///< taken on the first frame
    float timer = 0.0f;       ///< seconds since the last tick

    float defalutInnerAngle() const { return defalutInnerAngle_; }
    float defalutOuterAngle() const { return defalutOuterAngle_; }

    static void Describe(platform::FieldSet<Flashlight>& f);

    /// Toggles the light when the battery is not empty; always clicks.
    void SwichFlashlight();
    /// Widen (or narrow) the cone's inner or outer angle by degrees.
    void AddInner(float inner);
    void AddOuter(float outer);
    /// Sets both angles; 0 restores that angle's default.
    void ChangeInnerOuter(float inner, float outer);
    /// The ultraviolet colour (uv) or the normal one.
    void ChangeMode(bool uv);
    /// The light is off in an unlit room with darkness in force: each tick
    /// raises insanity (unless the player cannot gain any just now).
    bool DarknessBites() const;

    /// One step of the walking-mode aim: the rotation about z (degrees) turned
    /// from current toward target by at most maxDegrees, as a rotate-towards
    /// on unit quaternions.
    static float RotateTowards(float currentDegrees, float targetDegrees, float maxDegrees);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void AddToDigest(platform::DigestWriter& digest) const override;

private:
    void Tick();
    void AimAtPointer();
    void AimAlongMovement();

    float defalutInnerAngle_ = 0.0f;
    float defalutOuterAngle_ = 0.0f;
};

} // namespace quillmere
