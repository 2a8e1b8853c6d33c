#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

namespace quillmere {

/// Follows the mouse pointer in the world, but never farther than
/// `threshhold` world units from `baseObject`. Off with the touch controls.
class MousePointer final : public platform::Component {
public:
    float threshhold = 1.0f;
    platform::ObjectRef baseObject;

    static void Describe(platform::FieldSet<MousePointer>& f);

protected:
    void Start() override;
    void Update() override;
};

} // namespace quillmere
