#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace quillmere {

/// The access page of the settings (the menu's and the pause view's):
/// captions, rumble, the interface size and brightness. Every control is
/// optional; each change is stored and applied at once (AccessOptions), and
/// the controls show the stored values whenever the page opens.
class AccessSettings final : public platform::Component {
public:
    platform::ComponentRef<platform::Toggle> captionsToggle;
    platform::ComponentRef<platform::Toggle> rumbleToggle;
    platform::ComponentRef<platform::Slider> brightnessSlider;
    /// Shows the interface size ("125%"); its button calls NextTextSize.
    platform::ComponentRef<platform::Text> textSizeLabel;

    static void Describe(platform::FieldSet<AccessSettings>& f);

    void CaptionsToggle();
    void RumbleToggle();
    void ChangeBrightness();
    /// The next interface size, round to 100% after the largest.
    void NextTextSize();

protected:
    void OnEnable() override;
    /// Leaving the page keeps the brightness it was left at.
    void OnDisable() override;

private:
    void ShowStored();
    bool showing_ = false;
};

} // namespace quillmere
