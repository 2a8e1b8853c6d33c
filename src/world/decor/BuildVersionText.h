#pragma once

#include "platform/Component.h"

namespace quillmere {

/// The text label on the same object shows the game's version.
class BuildVersionText final : public platform::Component {
protected:
    void Awake() override;
};

} // namespace quillmere
