#pragma once

#include "platform/input/InputActionMap.h"
#include "platform/input/InputControlScheme.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

/// An action set built from its JSON description: named maps of actions and
/// bindings (paths like "<Keyboard>/w", "2DVector" composites with up, down,
/// left and right parts, the "Tap" interaction, binding groups) and control
/// schemes. Every binding path is resolved when the set is built, so a typo
/// fails here, not silently at play time.
class InputActionAsset final {
public:
    /// Parses and resolves the whole set. Throws InputSetupError for malformed
    /// JSON, a missing or mistyped field, an unknown action type, interaction,
    /// composite or part, an unresolvable path, a binding naming no known
    /// action, a composite part without its head, or processors (none are
    /// supported); the message names the map and binding (index in the
    /// map's "bindings" array, action, path).
    explicit InputActionAsset(std::string_view json);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }
    /// The map of that name, or nullptr.
    InputActionMap* FindActionMap(std::string_view name) const;

    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }
    /// Index into controlSchemes() of the scheme of that name, or -1.
    int FindControlSchemeIndex(std::string_view name) const;

    void Enable();
    void Disable();
    /// True while any action of any map is enabled.
    bool enabled() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> controlSchemes_;
};

} // namespace quillmere::platform
