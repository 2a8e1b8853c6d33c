#pragma once

#include "content/MainObject.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

namespace quillmere {

/// Keeps the object's up direction pointing at the player or at `customObject`.
class RotateTo final : public platform::Component {
public:
    MainObject rotateTo = MainObject::Player;
    platform::ObjectRef customObject;

    static void Describe(platform::FieldSet<RotateTo>& f);

    /// The player's object for Player, else customObject; null when missing.
    static platform::GameObject* TargetOf(MainObject which, const platform::ObjectRef& custom);

protected:
    void Start() override;
    void Update() override;

private:
    platform::Handle<platform::GameObject> target_;
};

} // namespace quillmere
