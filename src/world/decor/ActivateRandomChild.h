#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

namespace quillmere {

/// Keeps exactly one random direct child active (on start, if onStart).
class ActivateRandomChild final : public platform::Component {
public:
    bool onStart = true;

    static void Describe(platform::FieldSet<ActivateRandomChild>& f);

    /// Picks one direct child uniformly, activates it and deactivates the
    /// others. Without children nothing happens.
    void ActiviteRandomChild();

protected:
    void Start() override;
};

} // namespace quillmere
