#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

namespace quillmere {

/// Shows its object only with the touch controls (or, with reverse, hides it
/// on a phone). Decided once, when the scene starts.
class ActivateIfMobile final : public platform::Component {
public:
    bool reverse = false;
    /// The touch-controls setting as it was read.
    bool isMobileBuild = false;

    static void Describe(platform::FieldSet<ActivateIfMobile>& f);

protected:
    void Start() override;
};

} // namespace quillmere
