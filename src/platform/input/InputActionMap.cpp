#include "platform/input/InputActionMap.h"

namespace quillmere::platform {

InputActionMap::InputActionMap(std::string name, std::string id, std::vector<std::unique_ptr<InputAction>> actions,
                               std::vector<InputBinding> bindings)
    : name_(std::move(name)), id_(std::move(id)), actions_(std::move(actions)), bindings_(std::move(bindings)) {}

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
