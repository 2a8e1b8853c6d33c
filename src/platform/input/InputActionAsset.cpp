/*
 * Reads an input action set from JSON into maps of actions and a list of control schemes, then
 * finds and switches them by name or as a whole. The constructor parses the text and walks it
 * through ReadMap and ReadScheme, which use small typed readers for the fields. Each reader is
 * given a text saying where in the document it is, and the first problem throws InputSetupError
 * with that place, so no half-read asset comes into being. Within a map, actions are read before
 * bindings are compiled, because compiling needs their names and default interactions.
 */
#include "platform/input/InputActionAsset.h"

#include "platform/input/DeviceControl.h"
#include "platform/input/InputBindingCompiler.h"
#include "platform/input/InputSetupError.h"

#include <nlohmann/json.hpp>

namespace quillmere::platform {

namespace {

using Json = nlohmann::json;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Being noreturn lets ParseActionType end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw InputSetupError("input action set: " + where + ": " + what);
}

// An absent optional field and an explicit "" both give an empty string. Required means present,
// not filled: "" passes, so a caller that needs text must check for it. A JSON null is refused as
// a wrong type.
std::string String(const Json& object, const char* key, const std::string& where, bool required) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) Fail(where, "missing field " + Quoted(key));
        return {};
    }
    if (!it->is_string()) Fail(where, "field " + Quoted(key) + " must be a string");
    return it->get<std::string>();
}

bool Bool(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    // Numbers are not converted: 0 and 1 fail like any other wrong type.
    if (!it->is_boolean()) Fail(where, "field " + Quoted(key) + " must be true or false");
    return it->get<bool>();
}

const Json& Array(const Json& object, const char* key, const std::string& where, bool required) {
    // Static because a reference to it is returned. Otherwise the result points into the given
    // object and is valid only as long as that document is.
    static const Json kEmpty = Json::array();
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) Fail(where, "missing field " + Quoted(key));
        return kEmpty;
    }
    if (!it->is_array()) Fail(where, "field " + Quoted(key) + " must be an array");
    return *it;
}

void RequireObject(const Json& value, const std::string& where) {
    // Done before any field is read, so that a wrong element is reported as such and not as a
    // missing field.
    if (!value.is_object()) Fail(where, "must be an object");
}

// The spelling must match exactly, case included, unlike device and control names.
InputActionType ParseActionType(const std::string& type, const std::string& where) {
    if (type == "Value") return InputActionType::Value;
    if (type == "Button") return InputActionType::Button;
    if (type == "PassThrough") return InputActionType::PassThrough;
    Fail(where, "unknown action type " + Quoted(type) + " (Value, Button or PassThrough)");
}

/// What the parser knows of an action before its bindings are compiled.
struct PendingAction {
    std::string name;
    std::string id;
    InputActionType type;
    std::string expectedControlType;
    bool initialStateCheck;
    InputInteraction interaction;
};

InputBinding ReadBinding(const Json& json, const std::string& where) {
    RequireObject(json, where);
    InputBinding binding;
    binding.name = String(json, "name", where, false);
    binding.id = String(json, "id", where, false);
    // The path has to be present but may be empty at this point. Interactions and processors are
    // kept as plain text for the compiler to read.
    binding.path = String(json, "path", where, true);
    binding.interactions = String(json, "interactions", where, false);
    binding.processors = String(json, "processors", where, false);
    binding.groups = String(json, "groups", where, false);
    binding.action = String(json, "action", where, false);
    binding.isComposite = Bool(json, "isComposite", where);
    binding.isPartOfComposite = Bool(json, "isPartOfComposite", where);
    return binding;
}

bool HasPending(const std::vector<PendingAction>& actions, std::string_view name) {
    for (const PendingAction& action : actions) {
        if (action.name == name) return true;
    }
    return false;
}

std::vector<PendingAction> ReadActions(const Json& map, const std::string& mapWhere) {
    std::vector<PendingAction> actions;
    const Json& list = Array(map, "actions", mapWhere, true);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index is the only way to point at an action until its name is read. After that,
        // messages switch from a place like actions[2] to the quoted name.
        const std::string where = mapWhere + ", actions[" + std::to_string(i) + "]";
        RequireObject(list[i], where);
        PendingAction action;
        action.name = String(list[i], "name", where, true);
        const std::string named = mapWhere + ", action " + Quoted(action.name);
        if (action.name.empty()) Fail(where, "action has an empty name");
        // Checked before the action is added, so it is compared just with those above it. Names
        // differing in case count as different.
        if (HasPending(actions, action.name)) Fail(named, "action defined twice");
        action.id = String(list[i], "id", named, false);
        action.type = ParseActionType(String(list[i], "type", named, true), named);
        action.expectedControlType = String(list[i], "expectedControlType", named, false);
        action.initialStateCheck = Bool(list[i], "initialStateCheck", named);
        // An absent or empty processors field is accepted; any text in it stops the load.
        if (!String(list[i], "processors", named, false).empty()) Fail(named, "processors are not supported");
        // Parsed once here and handed to the compiler later as this action's default interaction.
        action.interaction = InputBindingCompiler::Interaction(String(list[i], "interactions", named, false), named);
        actions.push_back(std::move(action));
    }
    return actions;
}

std::unique_ptr<InputActionMap> ReadMap(const Json& json, std::size_t index) {
    const std::string indexWhere = "maps[" + std::to_string(index) + "]";
    RequireObject(json, indexWhere);
    const std::string name = String(json, "name", indexWhere, true);
    const std::string where = "map " + Quoted(name);
    std::vector<PendingAction> pending = ReadActions(json, where);
    std::vector<InputBinding> bindings;
    const Json& list = Array(json, "bindings", where, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        bindings.push_back(ReadBinding(list[i], where + ", bindings[" + std::to_string(i) + "]"));
    }
    std::vector<InputBindingCompiler::Action> defaults;
    // Names are copied, not moved, because the loop that creates the actions still needs them.
    for (const PendingAction& action : pending) defaults.push_back({action.name, action.interaction});
    std::vector<std::vector<InputActionBinding>> compiled = InputBindingCompiler::Compile(bindings, defaults, where);
    std::vector<std::unique_ptr<InputAction>> actions;
    // The compiled lists are matched to actions by position, so pending, defaults and compiled
    // must keep the same order.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        PendingAction& action = pending[i];
        actions.push_back(std::make_unique<InputAction>(std::move(action.name), std::move(action.id), action.type,
                                                        std::move(action.expectedControlType),
                                                        action.initialStateCheck, std::move(compiled[i])));
    }
    // The raw bindings and the defaults move into the map along with the actions. They can be
    // given away only now that compiling is done.
    return std::make_unique<InputActionMap>(name, String(json, "id", where, false), std::move(actions),
                                            std::move(bindings), std::move(defaults), where);
}

InputControlScheme ReadScheme(const Json& json, std::size_t index) {
    std::string where = "controlSchemes[" + std::to_string(index) + "]";
    RequireObject(json, where);
    InputControlScheme scheme;
    scheme.name = String(json, "name", where, true);
    where = "control scheme " + Quoted(scheme.name);
    scheme.bindingGroup = String(json, "bindingGroup", where, false);
    // A scheme without a group uses its own name as the group.
    if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
    const Json& devices = Array(json, "devices", where, false);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::string deviceWhere = where + ", devices[" + std::to_string(i) + "]";
        RequireObject(devices[i], deviceWhere);
        InputControlScheme::DeviceRequirement device;
        device.devicePath = String(devices[i], "devicePath", deviceWhere, true);
        const std::string& path = device.devicePath;
        // More than two characters rules out "<>". For "<Gamepad>", 9 characters, the inner 7 are
        // looked up; "<Gamepad>/start" fails because it does not end in '>'.
        const bool bracketed = path.size() > 2 && path.front() == '<' && path.back() == '>';
        // The lookup runs only for a bracketed path, so size minus 2 cannot wrap around.
        if (!bracketed || !FindDeviceKind(std::string_view(path).substr(1, path.size() - 2))) {
            Fail(deviceWhere, "unknown device " + Quoted(path));
        }
        device.isOptional = Bool(devices[i], "isOptional", deviceWhere);
        device.isOR = Bool(devices[i], "isOR", deviceWhere);
        scheme.devices.push_back(std::move(device));
    }
    return scheme;
}

} // namespace

InputActionAsset::InputActionAsset(std::string_view json) {
    Json root;
    try {
        // Only the parsing is inside the try: the later checks throw InputSetupError themselves,
        // with a more exact place.
        root = Json::parse(json);
    } catch (const Json::exception& error) { // a syntax error, or a number too large for a double
        throw InputSetupError(std::string("input action set: malformed JSON: ") + error.what());
    }
    RequireObject(root, "document");
    name_ = String(root, "name", "document", false);
    const Json& maps = Array(root, "maps", "document", true);
    for (std::size_t i = 0; i < maps.size(); ++i) {
        auto map = ReadMap(maps[i], i);
        // Looked up before the map is added, or it would find itself. On a throw, the maps built
        // so far are destroyed with the vector.
        if (FindActionMap(map->name()) != nullptr) Fail("map " + Quoted(map->name()), "map defined twice");
        maps_.push_back(std::move(map));
    }
    const Json& schemes = Array(root, "controlSchemes", "document", false);
    for (std::size_t i = 0; i < schemes.size(); ++i) controlSchemes_.push_back(ReadScheme(schemes[i], i));
}

// The asset keeps ownership; the pointer is good while the asset holds the map. The match is
// exact, case included, and null means no such map.
InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& map : maps_) {
        if (map->name() == name) return map.get();
    }
    return nullptr;
}

// Scheme names are not checked for duplicates when read; the first one in document order is found.
// Callers must test for -1 before using the result as an index.
int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controlSchemes_.size(); ++i) {
        if (controlSchemes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : maps_) map->Disable();
}

// One enabled map is enough, so true does not mean that all of them are. With no maps the answer
// is false.
bool InputActionAsset::enabled() const {
    for (const auto& map : maps_) {
        if (map->enabled()) return true;
    }
    return false;
}

} // namespace quillmere::platform
