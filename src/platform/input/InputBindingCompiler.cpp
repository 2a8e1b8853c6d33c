/*
 * Checks described bindings one by one and sorts the running form of each into its action's list.
 * Compile walks the descriptions in order and remembers which action owns the composite being
 * filled, so parts must directly follow their head. The helpers parse composites, parts, paths and
 * interactions, and failures leave as InputSetupError with the binding's place in front.
 */
#include "platform/input/InputBindingCompiler.h"

#include "platform/input/DeviceControl.h"
#include "platform/input/EqualsIgnoreCase.h"
#include "platform/input/InputSetupError.h"

#include <optional>
#include <string_view>

namespace quillmere::platform {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Being noreturn, it may end a function that returns a value, and code after a failed check can
// rely on that check.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw InputSetupError("input action set: " + where + ": " + what);
}

// For "2DVector(mode=2)" the name is "2DVector" and the parameters are "(mode=2)". Names ignore
// case, but the parameters must match to the character, so a space inside them is refused.
InputActionBinding::CompositeMode ParseComposite(std::string_view path, const std::string& where) {
    const auto open = path.find('(');
    const std::string_view name = path.substr(0, open);
    if (!EqualsIgnoreCase(name, "2DVector") && !EqualsIgnoreCase(name, "Dpad")) {
        Fail(where, "unknown composite " + Quoted(name) + " (only \"2DVector\" is supported)");
    }
    if (open == std::string_view::npos) return InputActionBinding::CompositeMode::DigitalNormalized;
    const std::string_view parameters = path.substr(open);
    if (parameters == "(mode=0)") return InputActionBinding::CompositeMode::Analog;
    if (parameters == "(mode=1)") return InputActionBinding::CompositeMode::DigitalNormalized;
    if (parameters == "(mode=2)") return InputActionBinding::CompositeMode::Digital;
    Fail(where, "unknown composite parameters " + Quoted(parameters) + " (mode=0, 1 or 2)");
}

// Returns nullopt rather than failing, so the caller can report the name along with the binding's
// place.
std::optional<InputActionBinding::Part> ParsePart(std::string_view name) {
    using Part = InputActionBinding::Part;
    if (EqualsIgnoreCase(name, "up")) return Part::Up;
    if (EqualsIgnoreCase(name, "down")) return Part::Down;
    if (EqualsIgnoreCase(name, "left")) return Part::Left;
    if (EqualsIgnoreCase(name, "right")) return Part::Right;
    return std::nullopt;
}

// Errors from the path parser don't know which binding they concern, so they are caught and thrown
// again with `where` in front.
DeviceControl ResolveControl(const std::string& path, const std::string& where) {
    if (path.empty()) Fail(where, "binding has no path");
    try {
        return DeviceControl::Parse(path);
    } catch (const InputSetupError& error) {
        Fail(where, std::string("cannot resolve path: ") + error.what());
    }
}

// Case-sensitive, and the first match wins. An empty name is looked up like any other.
int FindAction(const std::vector<InputBindingCompiler::Action>& actions, std::string_view name) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Where(const std::string& mapWhere, std::size_t index, const InputBinding& binding) {
    return mapWhere + ", bindings[" + std::to_string(index) + "] (action " + Quoted(binding.action) + ", path " +
           Quoted(binding.path) + ")";
}

} // namespace

InputInteraction InputBindingCompiler::Interaction(const std::string& text, const std::string& where) {
    try {
        return InputInteraction::Parse(text);
    } catch (const InputSetupError& error) {
        Fail(where, error.what());
    }
}

std::vector<std::vector<InputActionBinding>> InputBindingCompiler::Compile(const std::vector<InputBinding>& bindings,
                                                                           const std::vector<Action>& actions,
                                                                           const std::string& mapWhere) {
    std::vector<std::vector<InputActionBinding>> compiled(actions.size());
    // An index into `actions`, or -1 while no composite is open.
    int compositeAction = -1; // owner of the composite being filled
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& binding = bindings[i];
        const std::string where = Where(mapWhere, i, binding);
        if (!binding.processors.empty()) Fail(where, "processors are not supported");
        if (binding.isPartOfComposite) {
            if (compositeAction < 0) Fail(where, "composite part without a composite binding before it");
            const std::string& owner = actions[static_cast<std::size_t>(compositeAction)].name;
            // A part may leave its action empty and inherit the head's, but may not name a
            // different one.
            if (!binding.action.empty() && binding.action != owner) {
                Fail(where, "composite part names another action than its composite " + Quoted(owner));
            }
            const auto part = ParsePart(binding.name);
            if (!part) Fail(where, "unknown composite part " + Quoted(binding.name) + " (up, down, left or right)");
            if (!binding.interactions.empty()) Fail(where, "interactions belong on the composite, not its parts");
            // `back()` is the open head: any binding that is not a part closes the composite
            // first, so nothing can have been appended to this list since.
            compiled[static_cast<std::size_t>(compositeAction)].back().parts.push_back(
                {*part, ResolveControl(binding.path, where)});
            continue;
        }
        // Closing the composite before anything else means a part that follows a plain binding is
        // refused instead of joining an earlier head.
        compositeAction = -1;
        const int action = FindAction(actions, binding.action);
        if (action < 0) {
            Fail(where, binding.action.empty() ? "binding names no action" : "no action " + Quoted(binding.action));
        }
        InputActionBinding running;
        running.bindingIndex = static_cast<int>(i);
        // The binding's own interaction replaces the action's default entirely; the two are not
        // merged.
        running.interaction = binding.interactions.empty() ? actions[static_cast<std::size_t>(action)].interaction
                                                           : Interaction(binding.interactions, where);
        if (binding.isComposite) {
            running.isComposite = true;
            running.mode = ParseComposite(binding.path, where);
            compositeAction = action;
        } else {
            running.control = ResolveControl(binding.path, where);
        }
        // With a head at index 0, four parts at 1 to 4 and a plain binding at 5, all for one
        // action, its list holds two entries: `bindingIndex` 0 with four parts, and `bindingIndex`
        // 5.
        compiled[static_cast<std::size_t>(action)].push_back(std::move(running));
    }
    // Whether a head got parts is only certain after the whole list is read. `bindingIndex` leads
    // back to the description for the message.
    for (std::size_t a = 0; a < actions.size(); ++a) {
        for (const InputActionBinding& binding : compiled[a]) {
            if (binding.isComposite && binding.parts.empty()) {
                const auto index = static_cast<std::size_t>(binding.bindingIndex);
                Fail(Where(mapWhere, index, bindings[index]), "composite has no parts");
            }
        }
    }
    return compiled;
}

} // namespace quillmere::platform
