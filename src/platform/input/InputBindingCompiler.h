#pragma once

#include "platform/input/InputActionBinding.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputInteraction.h"

#include <string>
#include <vector>

namespace quillmere::platform {

/// Turns bindings as an action set describes them into the running bindings
/// of their actions. Shared by the set's parser and by a map whose bindings
/// are replaced while the game runs, so both accept and refuse the same things.
class InputBindingCompiler final {
public:
    /// What the compiler needs to know of each action of the map.
    struct Action final {
        std::string name;
        /// Used by the action's bindings that name no interaction of their own.
        InputInteraction interaction;
    };

    /// One list of running bindings per action, in the order of `actions`.
    /// Throws InputSetupError for an unknown action, interaction, composite or
    /// part, an unresolvable path, a composite part without its head, a
    /// composite without parts, or processors; the message begins with
    /// `where` (the map) and names the binding (index, action, path).
    static std::vector<std::vector<InputActionBinding>> Compile(const std::vector<InputBinding>& bindings,
                                                                 const std::vector<Action>& actions,
                                                                 const std::string& where);

    /// Parses an interactions string; throws InputSetupError prefixed with `where`.
    static InputInteraction Interaction(const std::string& text, const std::string& where);
};

} // namespace quillmere::platform
