#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/anim/Animator.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

namespace quillmere {

/// The Host's rotating cross: it turns speed degrees every physics step
/// (a little faster in hard mode), knocks and hurts the player it sweeps
/// over, and after destroyAfter seconds vanishes over one second.
///
/// Once the Host is dead it is harmless: there is no Host to knock the player
/// away from and the director, switched off, lets no insanity through.
class HostCross final : public platform::Component {
public:
    float destroyAfter = 5.0f; ///< seconds before the cross starts to vanish
    platform::ComponentRef<platform::Animator> animator; ///< boolean "destroy"
    float timer = 0.0f;  ///< game time since it appeared
    float speed = 0.65f; ///< degrees per physics step

    static void Describe(platform::FieldSet<HostCross>& f);

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Sequence Vanish();
};

} // namespace quillmere
