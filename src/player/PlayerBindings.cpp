/*
 * Turns the shipped action set into a flat list of slots, lays the player's stored choices over it
 * and builds binding tables from the result. Defaults works out the slots, Load overlays the
 * stored JSON, and the setters change only the object in hand until Save writes it out and pushes
 * it to the registered masters. Apply starts from the shipped bindings it is given, so applying
 * again never builds on an earlier result. The list of live masters and the suspend flag are
 * shared by all PlayerBindings objects, and a master has to be unregistered before it is
 * destroyed.
 */
#include "player/PlayerBindings.h"

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSetupError.h"
#include "player/InputMaster.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <utility>

namespace quillmere {

namespace {

using platform::DeviceControl;
using platform::DeviceKind;

/// Controls the layer gives slots that ship without one.
struct LayerDefault {
    const char* action;
    const char* slot;
    const char* path;
};
constexpr LayerDefault kLayerDefaults[] = {
    // The light is switched by a key as well as by the HUD's button, which
    // the same mouse that aims it had to reach.
    {"Flashlight", "keyboard", "<Keyboard>/f"},
};

// One registered InputMaster. The pointer is borrowed, so the entry must be removed through
// Unregister before the master goes away.
struct Live {
    InputMaster* master;
    bool suspended; ///< disabled by SuspendLive, to be enabled again
};

// The list is created on first use, so a master may register at any time, even during static
// initialisation.
std::vector<Live>& LiveMasters() {
    static std::vector<Live> masters;
    return masters;
}

bool suspendedNow = false;

std::optional<DeviceControl> Control(const std::string& path) {
    return path.empty() ? std::nullopt : DeviceControl::TryParse(path);
}

/// Touch feeds the on-screen stick and buttons: those are laid out, not bound.
bool IsTouch(const DeviceControl& control) {
    return control.device() == DeviceKind::Joystick || control.device() == DeviceKind::OnScreen ||
           control.device() == DeviceKind::Touchscreen;
}

// Gives the first free name within the action, counting from 2: with "gamepad" taken the next is
// "gamepad2", then "gamepad3". Names must stay stable for a given shipped set, because stored
// choices are looked up by them.
std::string NextName(const std::vector<BindingSlot>& slots, const std::string& action, const std::string& base) {
    std::string name = base;
    for (int n = 2;; ++n) {
        const bool taken = std::any_of(slots.begin(), slots.end(),
                                       [&](const BindingSlot& s) { return s.action == action && s.name == name; });
        if (!taken) return name;
        name = base + std::to_string(n);
    }
}

BindingSlot MakeSlot(const std::string& action, const std::string& name, BindingKind kind,
                     const platform::InputBinding* shipped) {
    BindingSlot slot;
    slot.action = action;
    slot.name = name;
    slot.kind = kind;
    if (shipped) {
        slot.shippedId = shipped->id;
        slot.defaultPath = shipped->path;
        slot.interactions = shipped->interactions;
    }
    // A slot without a shipped binding starts with both paths empty, so an added slot left
    // unassigned counts as being at its default.
    slot.path = slot.defaultPath;
    return slot;
}

/// The slots of one action: its shipped bindings first, then what the layer adds.
void AddActionSlots(const platform::InputActionMap& map, const platform::InputAction& action,
                    std::vector<BindingSlot>& slots) {
    // The vector already holds the slots of earlier actions; this action's own slots start here,
    // and the scans below must not reach before it.
    const std::size_t first = slots.size();
    bool composite = false;
    for (const platform::InputBinding& binding : map.bindings()) {
        // The head of a composite is skipped because its parts become the slots. Apply still
        // passes the head through, as no slot carries its id.
        if (binding.action != action.name() || binding.isComposite) continue;
        const std::optional<DeviceControl> control = Control(binding.path);
        // Bindings with an empty or unreadable path get no slot either, so they reach the live
        // table just as shipped.
        if (!control || IsTouch(*control)) continue;
        if (binding.isPartOfComposite) {
            composite = true;
            slots.push_back(MakeSlot(action.name(), binding.name, BindingKind::Key, &binding));
            slots.back().part = binding.name;
        } else if (control->device() == DeviceKind::Gamepad) {
            const BindingKind kind = control->isVector() ? BindingKind::GamepadStick : BindingKind::GamepadButton;
            slots.push_back(MakeSlot(action.name(), NextName(slots, action.name(), "gamepad"), kind, &binding));
        } else {
            slots.push_back(MakeSlot(action.name(), NextName(slots, action.name(), "keyboard"), BindingKind::Key, &binding));
        }
    }
    // Looks at this action's slots only, and reads the vector afresh on each call, so slots
    // appended below are seen and reallocation does no harm.
    const auto has = [&](const char* name) {
        return std::any_of(slots.begin() + static_cast<long>(first), slots.end(),
                           [&](const BindingSlot& s) { return s.name == name; });
    };
    // Interactions of an added key follow the action's other bindings, so a
    // second key acts as the first does (a tap where the first is a tap).
    std::string interactions;
    // When several bindings carry interactions, the last non-empty one wins.
    for (std::size_t i = first; i < slots.size(); ++i) {
        if (!slots[i].interactions.empty()) interactions = slots[i].interactions;
    }
    const bool vector = composite || action.expectedControlType() == "Vector2";
    // A second key for every part (the arrows beside WASD, say).
    const std::size_t shippedEnd = slots.size();
    for (std::size_t i = first; i < shippedEnd; ++i) {
        if (!slots[i].isPart() || has((slots[i].part + "2").c_str())) continue;
        BindingSlot second = MakeSlot(action.name(), slots[i].part + "2", BindingKind::Key, nullptr);
        second.part = slots[i].part;
        slots.push_back(std::move(second));
    }
    // Vector actions get no plain key slots, since a single key cannot supply two axes; their keys
    // come in as composite parts.
    if (!vector) {
        for (const char* name : {"keyboard", "keyboard2"}) {
            if (has(name)) continue;
            BindingSlot slot = MakeSlot(action.name(), name, BindingKind::Key, nullptr);
            slot.interactions = interactions;
            slots.push_back(std::move(slot));
        }
    }
    if (!has("gamepad")) {
        BindingSlot slot = MakeSlot(action.name(), "gamepad", vector ? BindingKind::GamepadStick : BindingKind::GamepadButton,
                                    nullptr);
        // Only button slots inherit the interactions; a stick added to a vector action reports its
        // value without them.
        slot.interactions = vector ? "" : interactions;
        slots.push_back(std::move(slot));
    }
}

void Ignore(const std::string& entry, const std::string& why) {
    platform::Log::Warning("Ignored the stored binding \"" + entry + "\" (" + PlayerBindings::kStoreKey + "): " + why);
}

} // namespace

PlayerBindings PlayerBindings::Defaults() {
    // The slots follow the shipped set, so they are worked out once from it.
    static const std::vector<BindingSlot> defaults = [] {
        const platform::InputActionAsset shipped(InputMaster::Json());
        const platform::InputActionMap* map = shipped.FindActionMap("Player");
        std::vector<BindingSlot> slots;
        // Without a "Player" map the list stays empty, and as it is kept for the whole run, every
        // later call returns no slots as well.
        if (!map) return slots;
        for (const auto& action : map->actions()) AddActionSlots(*map, *action, slots);
        for (const LayerDefault& entry : kLayerDefaults) {
            for (BindingSlot& slot : slots) {
                // Only a slot the layer added takes a layer default. If the shipped set binds that
                // slot itself, the shipped control stands. Setting defaultPath together with path
                // makes the key a true default: a reset returns to it and Save does not store it.
                if (slot.action == entry.action && slot.name == entry.slot && slot.shippedId.empty()) {
                    slot.defaultPath = slot.path = entry.path;
                }
            }
        }
        return slots;
    }();
    PlayerBindings bindings;
    // Each caller gets a copy, so edits never reach the shared defaults.
    bindings.slots_ = defaults;
    return bindings;
}

PlayerBindings PlayerBindings::Load() {
    PlayerBindings bindings = Defaults();
    const std::string text = platform::PrefsStore::Instance().GetString(kStoreKey);
    if (text.empty()) return bindings;
    nlohmann::json stored;
    try {
        stored = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        platform::Log::Warning(std::string("The stored bindings (") + kStoreKey +
                               ") cannot be read, the defaults apply: " + error.what());
        return bindings;
    }
    if (!stored.is_object()) {
        platform::Log::Warning(std::string("The stored bindings (") + kStoreKey +
                               ") are not an object, the defaults apply");
        return bindings;
    }
    for (const auto& [key, value] : stored.items()) {
        // Splits at the first slash: "Interact/keyboard" gives the action "Interact" and the slot
        // "keyboard". A key without a slash is taken whole as the action, with an empty slot name.
        const auto slash = key.find('/');
        const std::string action = key.substr(0, slash);
        const std::string name = slash == std::string::npos ? std::string() : key.substr(slash + 1);
        const bool actionKnown = std::any_of(bindings.slots_.begin(), bindings.slots_.end(),
                                             [&](const BindingSlot& s) { return s.action == action; });
        if (!actionKnown) {
            Ignore(key, "no action \"" + action + "\"");
            continue;
        }
        const int slot = bindings.Find(action, name);
        if (slot < 0) {
            Ignore(key, "the action \"" + action + "\" has no slot \"" + name + "\"");
            continue;
        }
        if (!value.is_string()) {
            Ignore(key, "the control must be a string");
            continue;
        }
        const std::string path = value.get<std::string>();
        // An empty string is a valid choice, a cleared slot, and must skip the parsing that would
        // reject it.
        if (!path.empty()) {
            const std::optional<DeviceControl> control = DeviceControl::TryParse(path);
            if (!control) {
                Ignore(key, "\"" + path + "\" is not a control");
                continue;
            }
            if (!Fits(bindings.slots_[static_cast<std::size_t>(slot)].kind, *control)) {
                Ignore(key, "\"" + path + "\" does not fit this slot");
                continue;
            }
        }
        // Duplicates are not looked for here: two slots may hold the same control after loading,
        // and UserOf is how a caller finds that out.
        bindings.slots_[static_cast<std::size_t>(slot)].path = path;
    }
    return bindings;
}

int PlayerBindings::Find(const std::string& action, const std::string& name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].action == action && slots_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Compares parsed controls rather than text, so two spellings that parse to the same control count
// as a match. A path that does not parse matches nothing. With several users, the lowest slot
// index is returned.
int PlayerBindings::UserOf(const std::string& path, int except) const {
    if (path.empty()) return -1;
    const std::optional<DeviceControl> control = DeviceControl::TryParse(path);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (static_cast<int>(i) == except || slots_[i].path.empty()) continue;
        const std::optional<DeviceControl> other = DeviceControl::TryParse(slots_[i].path);
        if (control && other && *control == *other) return static_cast<int>(i);
    }
    return -1;
}

// An index out of range is ignored, so the -1 from Find can be passed straight in. The path is
// stored unchecked: the caller tests it with Fits or Capturable first. An empty path clears the
// slot.
void PlayerBindings::Set(int slot, const std::string& path) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    slots_[static_cast<std::size_t>(slot)].path = path;
}

// Only the current controls change places; the defaults stay with their slots. Kinds are not
// compared, so the caller must pick slots that can hold each other's controls.
void PlayerBindings::Swap(int a, int b) {
    const int count = static_cast<int>(slots_.size());
    if (a < 0 || b < 0 || a >= count || b >= count) return;
    std::swap(slots_[static_cast<std::size_t>(a)].path, slots_[static_cast<std::size_t>(b)].path);
}

void PlayerBindings::ResetAction(const std::string& action) {
    for (BindingSlot& slot : slots_) {
        if (slot.action == action) slot.path = slot.defaultPath;
    }
}

void PlayerBindings::ResetAll() {
    for (BindingSlot& slot : slots_) slot.path = slot.defaultPath;
}

void PlayerBindings::Save() const {
    // The ordered variant keeps keys in insertion order, so the stored text follows the order of
    // the slots.
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (const BindingSlot& slot : slots_) {
        if (!slot.isDefault()) stored[slot.Key()] = slot.path;
    }
    platform::PrefsStore& store = platform::PrefsStore::Instance();
    // With every slot at its default the key is removed instead of storing an empty object.
    if (stored.empty()) store.DeleteKey(kStoreKey);
    else store.SetString(kStoreKey, stored.dump());
    store.Flush();
    for (const Live& live : LiveMasters()) ApplyTo(*live.master);
}

// Works in passes whose order matters: replace or drop shipped bindings, insert second keys into
// composites, remove heads left without parts, then append the plain added bindings. Heads are
// checked only after the insertion, so a composite whose shipped parts were all cleared survives
// if one second key, such as "up2", is set.
std::vector<platform::InputBinding> PlayerBindings::Apply(const std::vector<platform::InputBinding>& shipped) const {
    std::vector<platform::InputBinding> result;
    for (const platform::InputBinding& binding : shipped) {
        // The test for an empty id keeps added slots out of the match; without it, a shipped
        // binding with no id would pair with the first of them.
        const auto slot = std::find_if(slots_.begin(), slots_.end(),
                                       [&](const BindingSlot& s) { return !s.shippedId.empty() && s.shippedId == binding.id; });
        if (slot == slots_.end()) {
            result.push_back(binding);
            continue;
        }
        if (slot->path.empty()) continue; // cleared by the player
        result.push_back(binding);
        // Only the path changes; the id, groups and interactions of the shipped binding are kept.
        result.back().path = slot->path;
    }
    // Second keys of parts join their composite, right after its parts.
    for (const BindingSlot& slot : slots_) {
        if (!slot.shippedId.empty() || slot.path.empty() || !slot.isPart()) continue;
        // Searched anew for each slot, because the insertion below invalidates iterators into the
        // vector.
        const auto head = std::find_if(result.begin(), result.end(), [&](const platform::InputBinding& b) {
            return b.isComposite && b.action == slot.action;
        });
        if (head == result.end()) continue; // no composite to join
        // Parts belong to the head they directly follow, so the new one goes after the last part
        // in that run and before the next binding.
        auto at = head + 1;
        while (at != result.end() && at->isPartOfComposite) ++at;
        platform::InputBinding part;
        part.name = slot.part;
        part.id = "player-" + slot.action + "-" + slot.name;
        part.path = slot.path;
        part.groups = "Computer";
        part.action = slot.action;
        part.isPartOfComposite = true;
        result.insert(at, std::move(part));
    }
    // A composite whose every part was cleared is dropped with its head.
    for (std::size_t i = 0; i < result.size();) {
        // A head is empty when it is last or the next entry is not a part. After an erase the
        // index stays put, since the following entry has moved into its place.
        const bool emptyHead = result[i].isComposite && (i + 1 >= result.size() || !result[i + 1].isPartOfComposite);
        if (emptyHead) result.erase(result.begin() + static_cast<long>(i));
        else ++i;
    }
    for (const BindingSlot& slot : slots_) {
        if (!slot.shippedId.empty() || slot.path.empty() || slot.isPart()) continue;
        platform::InputBinding added;
        // The id is built from action and slot, so it is the same on each apply: the flashlight's
        // key becomes "player-Flashlight-keyboard" with the path "<Keyboard>/f" and the group
        // "Computer".
        added.id = "player-" + slot.action + "-" + slot.name;
        added.path = slot.path;
        added.interactions = slot.interactions;
        added.groups = slot.kind == BindingKind::Key ? "Computer" : "";
        added.action = slot.action;
        result.push_back(std::move(added));
    }
    return result;
}

void PlayerBindings::ApplyTo(InputMaster& master) const {
    try {
        master.Player().Get().SetBindings(Apply(master.shippedBindings()));
    } catch (const platform::InputSetupError& error) {
        // Every stored control was checked on loading; should the set still
        // refuse them, the shipped bindings stay in place and play goes on.
        platform::Log::Error(std::string("The player's bindings could not be applied: ") + error.what());
    }
}

bool PlayerBindings::Fits(BindingKind kind, DeviceControl control) {
    switch (kind) {
        case BindingKind::Key:
            // Of the mouse only buttons qualify, so its movement cannot land in a key slot.
            return control.device() == DeviceKind::Keyboard ||
                   (control.device() == DeviceKind::Mouse && control.type() == platform::ControlType::Button);
        case BindingKind::GamepadButton:
            return control.device() == DeviceKind::Gamepad && !control.isVector();
        case BindingKind::GamepadStick: return control.device() == DeviceKind::Gamepad && control.isVector();
    }
    return false;
}

// Stricter than Fits, which is all that Load checks: a stored Escape is still accepted from the
// preferences, though it cannot be captured. The comparison uses the spelling without angle
// brackets.
bool PlayerBindings::Capturable(BindingKind kind, DeviceControl control) {
    if (!Fits(kind, control)) return false;
    const std::string path = control.Path();
    return path != "Keyboard/escape" && path != "Mouse/leftButton" && path != "Gamepad/select";
}

void PlayerBindings::Register(InputMaster& master) {
    LiveMasters().push_back({&master, false});
    // Reads the store, so a new master gets the last saved choices, not edits still pending in
    // some other object.
    Load().ApplyTo(master);
}

void PlayerBindings::Unregister(InputMaster& master) {
    std::vector<Live>& masters = LiveMasters();
    masters.erase(std::remove_if(masters.begin(), masters.end(), [&](const Live& l) { return l.master == &master; }),
                  masters.end());
}

void PlayerBindings::SuspendLive(bool suspend) {
    // A repeated call must do nothing. A second suspend would find the masters already disabled,
    // record them as not suspended, and the later resume would leave them off.
    if (suspend == suspendedNow) return;
    suspendedNow = suspend;
    for (Live& live : LiveMasters()) {
        if (suspend) {
            // Remembers whether this call is the one turning the master off, so that one already
            // disabled for another reason is not switched on by the resume.
            live.suspended = live.master->asset().enabled();
            if (live.suspended) live.master->Disable();
        } else if (live.suspended) {
            live.suspended = false;
            live.master->Enable();
        }
    }
}

} // namespace quillmere
