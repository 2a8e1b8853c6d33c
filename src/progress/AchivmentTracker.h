#pragma once

#include "platform/Component.h"

namespace quillmere {

/// A bare single instance: the first one created becomes Instance, later
/// ones destroy their own object. It has no other behaviour.
class AchivmentTracker final : public platform::Component {
public:
    static AchivmentTracker* Instance();

protected:
    void Awake() override;
};

} // namespace quillmere
