#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace quillmere {

/// The screens of a first launch, each shown once ever: the photosensitivity
/// notice (with "Reduce flashes and shakes" at hand) and then the
/// brightness check with its reference picture. They cover the menu and hold
/// the intro film until they are done; a launch that has seen both removes
/// them at once.
class FirstLaunch final : public platform::Component {
public:
    platform::ObjectRef noticePage;
    platform::ObjectRef brightnessPage;
    platform::ComponentRef<platform::Toggle> reduceFlashesToggle;
    platform::ComponentRef<platform::Slider> brightnessSlider;

    static void Describe(platform::FieldSet<FirstLaunch>& f);

    /// Whether this run of the game offers the screens at all: a game with a
    /// window does (the application sets it); tests, bots and headless tools
    /// run without them unless they ask (--first-launch).
    static inline bool offered = false;

    /// The notice was read: on to the brightness check (or done).
    void Continue();
    void ReduceFlashesToggle();
    void ChangeBrightness();
    /// The brightness check is done.
    void Done();

protected:
    void Start() override;

private:
    void ShowNext();
    /// Holds or lets go the films of the scene (the intro).
    void HoldFilms(bool hold);
    bool showing_ = false;
};

} // namespace quillmere
