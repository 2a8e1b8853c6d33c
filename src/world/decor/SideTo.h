#pragma once

#include "content/MainObject.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <glm/vec3.hpp>

namespace quillmere {

/// Faces the player or `customObject` by mirroring its local scale on x:
/// the start scale (x negated with reverse) while the target is to the right,
/// that scale with x negated otherwise.
class SideTo final : public platform::Component {
public:
    MainObject sideTo = MainObject::Player;
    platform::ObjectRef customObject;
    bool reverse = false;

    static void Describe(platform::FieldSet<SideTo>& f);

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 scale_{1.0f};
    platform::Handle<platform::GameObject> target_;
};

} // namespace quillmere
