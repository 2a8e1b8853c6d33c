/*
 * Keeps a group of actions together with their described bindings and can swap those bindings at
 * run time. SetBindings compiles the new descriptions through InputBindingCompiler, using the
 * default interactions completed by the constructor, then hands each action its own list. Enable
 * and Disable pass straight through to the actions.
 */
#include "platform/input/InputActionMap.h"

namespace quillmere::platform {

// The bindings are stored as given, not compiled here. The fallback text reads the member `name_`
// because the parameter has already been moved from, so `name_` must stay declared before
// `where_`.
InputActionMap::InputActionMap(std::string name, std::string id, std::vector<std::unique_ptr<InputAction>> actions,
                               std::vector<InputBinding> bindings, std::vector<InputBindingCompiler::Action> defaults,
                               std::string where)
    : name_(std::move(name)),
      id_(std::move(id)),
      actions_(std::move(actions)),
      bindings_(std::move(bindings)),
      defaults_(std::move(defaults)),
      where_(where.empty() ? "map \"" + name_ + "\"" : std::move(where)) {
    // Actions the caller gave no defaults for take bindings without an interaction.
    for (const auto& action : actions_) {
        bool known = false;
        for (const auto& entry : defaults_) known |= entry.name == action->name();
        if (!known) defaults_.push_back({action->name(), {}});
    }
}

void InputActionMap::SetBindings(std::vector<InputBinding> bindings) {
    // Compiled against the actions in the map's order, so the lists line up.
    std::vector<InputBindingCompiler::Action> actions;
    // Compile returns one list per entry, so this needs exactly one entry in `defaults_` for each
    // action.
    for (const auto& action : actions_) {
        for (const auto& entry : defaults_) {
            if (entry.name == action->name()) actions.push_back(entry);
        }
    }
    // Compile throws before anything is assigned, so a refused list leaves the map and its actions
    // as they were.
    std::vector<std::vector<InputActionBinding>> compiled = InputBindingCompiler::Compile(bindings, actions, where_);
    bindings_ = std::move(bindings);
    for (std::size_t i = 0; i < actions_.size(); ++i) actions_[i]->ReplaceBindings(std::move(compiled[i]));
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actions_) {
        if (action->name() == name) return action.get();
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : actions_) action->Disable();
}

bool InputActionMap::enabled() const {
    for (const auto& action : actions_) {
        if (action->enabled()) return true;
    }
    return false;
}

} // namespace quillmere::platform
