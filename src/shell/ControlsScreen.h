#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace quillmere {

class InputMaster;

/// The controls screen: what each action is bound to now, read from a live
/// binding table (so the player's own bindings show), for keyboard and mouse
/// and for the gamepad; the touch layout is the template's own text, as the
/// on-screen controls are laid out rather than bound. Refreshed whenever it
/// shows.
class ControlsScreen final : public platform::Component {
public:
    platform::ComponentRef<platform::Text> keyboardText;
    platform::ComponentRef<platform::Text> gamepadText;
    /// Lines added after the keyboard's bindings (how the mouse aims...).
    std::string keyboardNotes;
    std::string gamepadNotes;

    static void Describe(platform::FieldSet<ControlsScreen>& f);

    /// The lines of one column: "Walk: W A S D", one per action.
    static std::string Lines(const InputMaster& master, bool gamepad);

protected:
    void OnEnable() override;

private:
    /// A table of its own, never enabled: it follows the player's bindings
    /// as every InputMaster does, also in the menu, where no player lives.
    std::shared_ptr<InputMaster> master_; ///< made when it first shows
};

} // namespace quillmere
