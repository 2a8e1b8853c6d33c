#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace quillmere {

/// The tutorial's exit: hidden and untouchable for timeToOpen seconds after
/// the scene starts, then shown; walking into it ends the run as a backyard
/// portal escape and grants "waitroom".
class TutorialDoor final : public platform::Component {
public:
    platform::ComponentRef<platform::Collider2D> collision;
    platform::ComponentRef<platform::SpriteRenderer> spriteRenderer;
    /// Seconds of game time before the exit opens.
    float timeToOpen = 0.0f;
    /// Seconds of game time since the scene started.
    float timer = 0.0f;

    static void Describe(platform::FieldSet<TutorialDoor>& f);

    bool open() const { return open_; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    bool open_ = false;
};

} // namespace quillmere
