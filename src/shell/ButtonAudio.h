#pragma once

#include "platform/Component.h"
#include "platform/ui/IPointerHandler.h"

namespace quillmere {

/// On a menu button: plays the hover sound when the pointer enters it.
class ButtonAudio final : public platform::Component, public platform::IPointerHandler {
public:
    /// Index of the hover sound in AudioManager.soundEffects.
    static constexpr int enterSound = 5;

    void OnPointerEnter(const platform::PointerEventData& event) override;
};

} // namespace quillmere
