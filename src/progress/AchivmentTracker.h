#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"

namespace quillmere {

/// A bare single instance: the first one created becomes Instance, later
/// ones destroy their own object. It has no other behaviour.
class AchivmentTracker final : public platform::Component {
public:
    static AchivmentTracker* Instance();
    /// The first instance is kept; later ones destroy their own object.
    using Single = platform::SingleInstance<AchivmentTracker, platform::InstanceLifetime::OneSceneFirst()>;

protected:
    void Awake() override;
};

} // namespace quillmere
