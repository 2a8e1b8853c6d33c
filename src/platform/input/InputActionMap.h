#pragma once

#include "platform/input/InputAction.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputBindingCompiler.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

/// A named group of actions with their bindings, e.g. "Player". Owns its
/// actions; their addresses stay fixed for the map's life.
class InputActionMap final {
public:
    /// `defaults` gives each action (by name) the interaction its bindings
    /// use when they name none; `where` is how errors name the map.
    InputActionMap(std::string name, std::string id, std::vector<std::unique_ptr<InputAction>> actions,
                   std::vector<InputBinding> bindings, std::vector<InputBindingCompiler::Action> defaults = {},
                   std::string where = {});
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    /// The action of that name (case-sensitive), or nullptr.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    /// The bindings as described, in order (composite parts after their head).
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    /// Replaces every binding of the map while the game runs (the player's
    /// own bindings). The new list is checked as the action set's own is;
    /// on InputSetupError nothing changes. Enabled actions stay enabled: one
    /// in progress reports canceled, and a control held at the change must
    /// be released and pressed again to act.
    void SetBindings(std::vector<InputBinding> bindings);

    void Enable();
    /// Disables every action; those in progress report canceled.
    void Disable();
    /// True while any of its actions is enabled.
    bool enabled() const;

private:
    std::string name_;
    std::string id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
    std::vector<InputBindingCompiler::Action> defaults_;
    std::string where_;
};

} // namespace quillmere::platform
