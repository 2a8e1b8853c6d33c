#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

namespace quillmere {

/// Turns the object by 1 degree about its z axis every `delay` seconds of game time.
class RotateOvertime final : public platform::Component {
public:
    float delay = 0.0f;

    static void Describe(platform::FieldSet<RotateOvertime>& f);

protected:
    void Update() override;

private:
    float timer_ = 0.0f;
};

} // namespace quillmere
