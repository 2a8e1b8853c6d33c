#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/content/Fields.h"

namespace quillmere {

/// Removes its object `time` seconds of game time after it starts.
class DestoyAfterTime final : public platform::Component {
public:
    float time = 3.0f;

    static void Describe(platform::FieldSet<DestoyAfterTime>& f);

protected:
    void Start() override;

private:
    platform::Sequence DestroyLater();
};

} // namespace quillmere
